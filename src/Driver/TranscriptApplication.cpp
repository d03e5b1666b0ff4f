/*
 * Writes page requests and the first quit request to the transcript, and hands each page on to the
 * backend's ShowPage.
 */
#include "Driver/TranscriptApplication.h"

#include <string>
#include <utility>

namespace driver {

TranscriptApplication::TranscriptApplication(engine::SystemLanguage language,
                                             engine::RuntimePlatform platform, LineSink transcript)
    : language_(language), platform_(platform), transcript_(std::move(transcript)) {}

void TranscriptApplication::OpenURL(std::string_view url) {
    transcript_("URL " + OneLine(url));
    ShowPage(url);
}

void TranscriptApplication::Quit() {
    // Later calls add nothing, so the transcript holds one QUIT however often the game asks.
    if (!quitRequested_) {
        transcript_("QUIT");
    }
    quitRequested_ = true;
}

}  // namespace driver
