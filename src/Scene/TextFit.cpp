/*
 * Shrinks a label's font until its lines fit the height, and fits again once the text's revision
 * has moved.
 */
#include "Scene/TextFit.h"

#include "Engine/GameObject.h"
#include "Engine/Text.h"

namespace scene {

TextFit::TextFit(engine::Text& text, float largest, float smallest)
    : text_(text), largest_(largest), smallest_(smallest) {}

void TextFit::Fit() {
    const float height = text_.gameObject().transform.size.y;
    text_.fontSize = largest_;
    // The floor is checked before each step: from 50 with a smallest of 45 it stops at 46, even if
    // the text still overflows.
    while (text_.fontSize - kStep >= smallest_ &&
           static_cast<float>(text_.lineCount()) * text_.lineHeight() > height) {
        text_.fontSize -= kStep;
    }
    fittedRevision_ = text_.revision();
}

void TextFit::OnEnable() {
    Fit();
}

void TextFit::Update() {
    if (text_.revision() != fittedRevision_) {
        Fit();
    }
}

}  // namespace scene
