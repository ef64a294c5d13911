#pragma once

namespace tarnwick::journal_keys {

// The members of the journal's lines, as its writer writes and its reader reads them.
inline constexpr char kind[] = "kind";
inline constexpr char format[] = "format";
inline constexpr char time[] = "time";
inline constexpr char run_id[] = "run_id";
inline constexpr char system_name[] = "system_name";
inline constexpr char base_url[] = "base_url";
inline constexpr char package_id[] = "package_id";
inline constexpr char flow_id[] = "flow_id";
inline constexpr char flow_name[] = "flow_name";
inline constexpr char analysed_version[] = "analysed_version";
inline constexpr char completed[] = "completed";
inline constexpr char abort_error[] = "abort_error";
inline constexpr char backup_version[] = "backup_version";
inline constexpr char backup_created[] = "backup_created";
inline constexpr char planned[] = "planned";
inline constexpr char deleted[] = "deleted";
inline constexpr char failed[] = "failed";
inline constexpr char unknown[] = "unknown";
inline constexpr char skipped_in_use[] = "skipped_in_use";
inline constexpr char skipped_missing[] = "skipped_missing";
inline constexpr char new_version[] = "new_version";
inline constexpr char new_version_created[] = "new_version_created";
inline constexpr char new_version_unknown[] = "new_version_unknown";
inline constexpr char new_version_error[] = "new_version_error";
inline constexpr char recheck_error[] = "recheck_error";
inline constexpr char journal_error[] = "journal_error";
inline constexpr char cleanup_run_id[] = "cleanup_run_id";
inline constexpr char content_restored[] = "content_restored";
inline constexpr char error[] = "error";
// The members of a name in a list: a deletion's type, a failure's error.
inline constexpr char name[] = "name";
inline constexpr char type[] = "type";

// The kinds of line.
inline constexpr char cleanup_started[] = "cleanup_started";
inline constexpr char cleanup[] = "cleanup";
inline constexpr char cleanup_interrupted[] = "cleanup_interrupted";
inline constexpr char restore[] = "restore";

// The shape of the lines this writer writes; a line without a format is of the shape before
// formats were numbered, which the reader reads alike.
inline constexpr int current_format = 1;

}  // namespace tarnwick::journal_keys
