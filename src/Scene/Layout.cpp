/*
 * Builds the nodes, pictures, labels and buttons that the screens are put together from. Every
 * helper goes through Node, which adds a named child to the parent and sets its place and size;
 * the others then add a component to that child and fill it in. Label builds on PlainLabel,
 * PressButton on Picture, and ButtonLabel on a finished button, whose size it reads. Each returns
 * a reference to what it made, so the caller can go on adding to it.
 */
#include "Scene/Layout.h"

#include <utility>

#include "Engine/Button.h"
#include "Engine/CanvasScaler.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/SpriteRenderer.h"
#include "Scene/TextFit.h"
#include "Scripts/Logic/Localize.h"

namespace scene {

engine::GameObject& Node(engine::GameObject& parent, std::string name, float x, float y, float w,
                         float h) {
    engine::GameObject& node = parent.AddChild(std::move(name));
    node.SetLocalPosition({x, y, 0});
    node.SetSize({w, h});
    return node;
}

engine::SpriteRenderer& Sprite(engine::GameObject& parent, std::string name,
                               engine::AssetName picture, float x, float y, float w, float h) {
    auto& renderer =
        Node(parent, std::move(name), x, y, w, h).AddComponent<engine::SpriteRenderer>();
    renderer.sprite = picture;
    return renderer;
}

engine::Image& Picture(engine::GameObject& parent, std::string name, engine::AssetName picture,
                       float x, float y, float w, float h, engine::Color color) {
    auto& image = Node(parent, std::move(name), x, y, w, h).AddComponent<engine::Image>();
    image.sprite = picture;
    image.color = color;
    return image;
}

engine::Text& PlainLabel(engine::GameObject& parent, std::string name, std::string_view words,
                         float x, float y, float w, float h, const TextStyle& style) {
    auto& text = Node(parent, std::move(name), x, y, w, h).AddComponent<engine::Text>();
    text.SetText(words);
    text.fontSize = style.size;
    text.color = style.color;
    text.outlineWidth = style.outline;
    text.outlineColor = style.outlineColor;
    return text;
}

engine::Text& Label(engine::GameObject& parent, std::string name, std::string_view key, float x,
                    float y, float w, float h, const TextStyle& style) {
    // The key goes in as the label's text first. Localize is handed no key of its own, so the
    // words must be set before it is added.
    engine::Text& text = PlainLabel(parent, std::move(name), key, x, y, w, h, style);
    text.gameObject().AddComponent<game::Localize>();
    return text;
}

engine::Button& PressButton(engine::GameObject& parent, std::string name, engine::AssetName picture,
                            float x, float y, float w, float h, std::function<void()> onClick) {
    engine::Image& image = Picture(parent, std::move(name), picture, x, y, w, h);
    // The button sits on the same object as its picture, so the picture's rectangle is also the
    // button's size, which ButtonLabel reads back.
    auto& button = image.gameObject().AddComponent<engine::Button>();
    button.AddListener(std::move(onClick));
    return button;
}

engine::Text& ButtonLabel(engine::Button& button, std::string_view key, const TextStyle& style) {
    // The label is sized from the button as it is now; resizing the button afterwards would leave
    // the label behind. A 640 by 200 button gives a label 473.6 wide and 120 tall, 8 above the
    // centre; its half width of 236.8 stays inside the rivets at 274.
    const engine::Vector2 size = button.gameObject().transform.size;
    // The face of button_big: a little above the centre, above the rim's drop edge; its rivets
    // stand 274 of 320 out from the middle.
    engine::Text& label = Label(button.gameObject(), "Label", key, 0, size.y * 0.04f,
                                size.x * kButtonLabelShare, size.y * 0.6f, style);
    // The fit gets the style's size and 0.6 of it: 64 and 38.4 for kButton.
    label.gameObject().AddComponent<TextFit>(label, style.size, style.size * 0.6f);
    return label;
}

engine::GameObject& CanvasRoot(engine::GameObject& parent, std::string name) {
    engine::GameObject& root =
        Node(parent, std::move(name), 0, 0, engine::CanvasScaler::kReferenceWidth,
             engine::CanvasScaler::kReferenceHeight);
    // How it matches the screen (width or height) is fitted once by the ScreenSizeController.
    root.AddComponent<engine::CanvasScaler>();
    return root;
}

}  // namespace scene
