/*
 * Opens the archive bytes in memory, read-only, with libzip. For each entry it reads the inflated
 * size, grows one shared buffer to at least that size plus one, and reads until zip_fread returns
 * nothing more. It adds up the bytes read and returns the total.
 */
#include "inflate_floor.h"

#include <zip.h>

#include <stdexcept>
#include <vector>

namespace tarnwick::bench {

std::size_t inflate_every_entry(std::string_view archive_bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive_bytes.data(), archive_bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        throw std::runtime_error("benchmark archive does not open");
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    std::size_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        // The extra byte leaves room past the last data, so the loop's final read returns 0
        // instead of finding the buffer full.
        if (buffer.size() < stat.size + 1) {
            buffer.resize(stat.size + 1);
        }
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_int64_t got = 0;
        std::size_t length = 0;
        while ((got = zip_fread(file, buffer.data() + length, buffer.size() - length)) > 0) {
            length += static_cast<std::size_t>(got);
        }
        zip_fclose(file);
        total += length;
    }
    zip_discard(archive);
    return total;
}

}  // namespace tarnwick::bench
