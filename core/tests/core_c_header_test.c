/* The interface header compiled as C: records, sizes and a few calls. */
#include <stdio.h>
#include <string.h>

#include "nocta_core_ffi.h"

/* The named values are the binary interface's numbers. */
_Static_assert(NOCTA_OK == 0 && NOCTA_E_INPUT == -1 && NOCTA_E_BODY == -2 && NOCTA_E_GEOMETRY == -2,
               "status values");
_Static_assert(NOCTA_SUN_CROSSES == 0 && NOCTA_SUN_ALWAYS_ABOVE == 1 && NOCTA_SUN_ALWAYS_BELOW == 2,
               "rise and set status values");

/* Each failed check adds to a count instead of stopping, so one run reports them all, and the exit
   status is 1 if the count is not zero. */
int main(void) {
    int failures = 0;
    nocta_sky_view sky;
    int32_t idx[6];
    nocta_sight_result r;
    nocta_sight s;
    nocta_observer o;
    if (strcmp(nocta_version(), "3.0.1-core") != 0) failures++;
    /* sizeof is this C compiler's view of the record and the call gives the library's; nocta_sky
       below fills sky, so the two must agree. */
    if (nocta_struct_size(NOCTA_TYPE_SKY_VIEW) != (int32_t)sizeof(nocta_sky_view)) failures++;
    nocta_sky(nocta_unix_from_civil(2026, 3, 20, 19, 0, 0), 50.0, -4.0, &sky);
    if (nocta_select_stars(&sky, idx, 6) != 6 || idx[0] != 21) failures++;
    /* Zeroed records leave the body number as the only nonzero input, and r is never read, only
       the status. */
    memset(&o, 0, sizeof o);
    memset(&s, 0, sizeof s);
    s.body = 34;
    if (nocta_reduce_sight(&o, &s, 0, &r) != NOCTA_E_BODY) failures++;
    if (failures) fprintf(stderr, "%d C interface checks failed\n", failures);
    return failures ? 1 : 0;
}
