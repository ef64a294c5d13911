#pragma once

namespace tarnwick {

// libzip turns every entry's DOS time stamp into a time_t with mktime, and glibc's mktime
// looks at /etc/localtime again on every call while TZ is unset: a stat per entry, which
// costs more than the whole rest of opening an archive of a few thousand entries. Naming the
// same zone file in TZ keeps the zone and drops the stat. Call once at process start, before
// any other thread exists; a TZ that is already set is left alone.
void name_local_time_zone();

}  // namespace tarnwick
