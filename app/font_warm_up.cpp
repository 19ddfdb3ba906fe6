#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace vel {

// Fontconfig keeps the configuration it loads for the whole process, so Qt finds it ready.
FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    reader_.join();
}

} // namespace vel
