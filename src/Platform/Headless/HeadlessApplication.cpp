#include "Platform/Headless/HeadlessApplication.h"

namespace headless {

void HeadlessApplication::ShowPage(std::string_view /*url*/) {
    // The transcript line is all a headless run can show of a page.
}

}  // namespace headless
