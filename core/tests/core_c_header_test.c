/* The interface header compiled as C: records, sizes and a few calls. */
#include <stdio.h>
#include <string.h>

#include "nocta_core_ffi.h"

int main(void) {
    int failures = 0;
    nocta_sky_view sky;
    int32_t idx[6];
    nocta_sight_result r;
    nocta_sight s;
    nocta_observer o;
    if (strcmp(nocta_version(), "3.0.1-core") != 0) failures++;
    if (nocta_struct_size(NOCTA_TYPE_SKY_VIEW) != (int32_t)sizeof(nocta_sky_view)) failures++;
    nocta_sky(nocta_unix_from_civil(2026, 3, 20, 19, 0, 0), 50.0, -4.0, &sky);
    if (nocta_select_stars(&sky, idx, 6) != 6 || idx[0] != 21) failures++;
    memset(&o, 0, sizeof o);
    memset(&s, 0, sizeof s);
    s.body = 34;
    if (nocta_reduce_sight(&o, &s, 0, &r) != -2) failures++;
    if (failures) fprintf(stderr, "%d C interface checks failed\n", failures);
    return failures ? 1 : 0;
}
