#include "Platform/Headless/HeadlessApplication.h"

#include <string>
#include <utility>

namespace headless {

HeadlessApplication::HeadlessApplication(engine::SystemLanguage language,
                                         engine::RuntimePlatform platform, LineSink output)
    : language_(language), platform_(platform), output_(std::move(output)) {}

void HeadlessApplication::OpenURL(std::string_view url) {
    output_("URL " + OneLine(url));
}

void HeadlessApplication::Quit() {
    if (!quitRequested_) {
        output_("QUIT");
    }
    quitRequested_ = true;
}

}  // namespace headless
