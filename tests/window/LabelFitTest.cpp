// Every localized label of the scene, in each of the eight languages, laid out with the window's
// real fonts: no word is cut in two, and the lines fit the label's rectangle (a bubble grows with
// its line, so it only has to stay within a few lines; a long text that shrinks to fit, every
// letter in the letter's label, must fit once shrunk).

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/Utf8Script.h"
#include "Scene/Scene.h"
#include "Scene/TextFit.h"
#include "Scripts/Logic/LanguageTable.h"
#include "Scripts/Logic/Localize.h"
#include "support/Files.h"
#include "window/NoDeviceApplication.h"

namespace window_test {
namespace {

// The bubbles say many lines through one label each; their pictures grow to hold them, up to
// this many lines on screen.
constexpr int kBubbleLines = 4;

struct SceneLabel {
    std::string path;
    engine::Text* text;
    std::string key;
};

void CollectLocalized(engine::GameObject& object, const std::string& path,
                      std::vector<SceneLabel>& out) {
    auto* text = object.GetComponent<engine::Text>();
    if (text != nullptr && object.GetComponent<game::Localize>() != nullptr) {
        out.push_back({path, text, text->text()});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        engine::GameObject& child = object.GetChild(i);
        CollectLocalized(child, path + "/" + child.name(), out);
    }
}

game::LanguageDict Table(const std::string& language) {
    game::LanguageDict table;
    game::ReadLanguageTable(testsupport::ReadFile(std::filesystem::path(ARMWRESTLE_ASSET_DIR) /
                                                  "Locale" / (language + ".txt")),
                            table);
    return table;
}

class LabelFit : public ::testing::Test {
  protected:
    LabelFit() {
        TTF_Init();
        fonts = std::make_unique<sdl::FontLibrary>(log);
        layout = std::make_unique<sdl::SdlTextLayout>(*fonts);
        world = std::make_unique<engine::World>(
            engine::WorldServices{log, store, resources, application, *layout});
        scene::Build(*world, {});  // not begun: each label still holds its key
        CollectLocalized(world->root(), "", labels);
    }
    ~LabelFit() override {
        world.reset();
        layout.reset();
        fonts.reset();
        TTF_Quit();
    }

    // Checks `words` in `label`: whole words on each line (Thai, which writes no spaces, marks
    // its breaks between words with zero width spaces), and at most `maxLines` lines.
    void Check(engine::Text& label, const std::string& words, int maxLines) {
        SCOPED_TRACE(words);
        label.SetText(words);
        const std::vector<sdl::LineRange> lines = layout->Lay(label);
        EXPECT_LE(static_cast<int>(lines.size()), maxLines);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_LT(lines[i].end, lines[i + 1].begin)
                << "a word cut after \""
                << words.substr(lines[i].begin, lines[i].end - lines[i].begin) << "\"";
        }
    }

    // The lines the label's rectangle holds at its size.
    int Capacity(const engine::Text& label) {
        TTF_Font* font = fonts->Get(sdl::ScriptOf(label.text()), label.bold,
                                    sdl::SdlTextLayout::kLayoutPixels, 0);
        const float lineSkip = static_cast<float>(TTF_FontLineSkip(font)) * label.fontSize /
                               sdl::SdlTextLayout::kLayoutPixels;
        // A tenth of a line of slack: the glyphs never fill the whole line skip.
        return std::max(1, static_cast<int>(label.gameObject().transform.size.y / lineSkip + 0.1f));
    }

    engine::Log log;
    engine::KeyValueStore store{log, {}};
    engine::Resources resources{log, ARMWRESTLE_ASSET_DIR};
    NoDeviceApplication application;
    std::unique_ptr<sdl::FontLibrary> fonts;
    std::unique_ptr<sdl::SdlTextLayout> layout;
    std::unique_ptr<engine::World> world;
    std::vector<SceneLabel> labels;
};

TEST_F(LabelFit, EveryLabelHoldsItsWordsInEveryLanguage) {
    ASSERT_GT(labels.size(), 20u);
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        const std::string name = game::Localize::LanguageName(language);
        SCOPED_TRACE(name);
        const game::LanguageDict table = Table(name);
        ASSERT_FALSE(table.empty());
        for (const SceneLabel& label : labels) {
            SCOPED_TRACE(label.path);
            const bool speech = label.key.starts_with("SPEECH_");
            const bool chitchat = label.key.starts_with("CHITCHAT");
            auto* fit = label.text->gameObject().GetComponent<scene::TextFit>();
            if (fit != nullptr) {
                // The letter's label shows every letter, shrunk as far as each needs.
                const std::string family = label.key.starts_with("LETTER_") ? "LETTER_" : label.key;
                for (const auto& [key, line] : table) {
                    if (key == label.key || (family == "LETTER_" && key.starts_with(family))) {
                        SCOPED_TRACE(key);
                        label.text->SetText(game::WithLineBreaks(line));
                        fit->Fit();
                        Check(*label.text, label.text->text(), Capacity(*label.text));
                    }
                }
                continue;
            }
            if (!speech && !chitchat) {
                label.text->SetText(game::WithLineBreaks(table.at(label.key)));
                Check(*label.text, label.text->text(), Capacity(*label.text));
                continue;
            }
            for (const auto& [key, line] : table) {
                if (key.starts_with(speech ? "SPEECH_" : "CHITCHAT")) {
                    Check(*label.text, game::WithLineBreaks(line), kBubbleLines);
                }
            }
        }
    }
}

// The language buttons show the names of the offered languages, on one line within their label.
TEST_F(LabelFit, EveryOfferedLanguagesNameFitsUnderTheLanguageButton) {
    std::vector<engine::Text*> names;
    std::vector<engine::GameObject*> open{&world->root()};
    while (!open.empty()) {
        engine::GameObject& object = *open.back();
        open.pop_back();
        if (object.name() == "languageText") {
            names.push_back(object.GetComponent<engine::Text>());
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            open.push_back(&object.GetChild(i));
        }
    }
    ASSERT_EQ(names.size(), 2u);  // the lobby's and the pause window's
    for (engine::Text* label : names) {
        for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
            const std::string name = game::Localize::LanguageName(language);
            SCOPED_TRACE(name);
            TTF_Font* font =
                fonts->Get(sdl::ScriptOf(name), label->bold, sdl::SdlTextLayout::kLayoutPixels, 0);
            ASSERT_NE(font, nullptr);
            int w = 0;
            int h = 0;
            TTF_SizeUTF8(font, name.c_str(), &w, &h);
            const float width =
                static_cast<float>(w) * label->fontSize / sdl::SdlTextLayout::kLayoutPixels;
            EXPECT_LE(width, label->gameObject().transform.size.x);
        }
    }
}

}  // namespace
}  // namespace window_test
