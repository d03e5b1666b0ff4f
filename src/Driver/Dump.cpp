/*
 * Writes the state of a session as one JSON object by appending to a single writer from top to
 * bottom. The order of the calls is the order of the output, and each object opened has to be
 * closed before the next key of its parent.
 */
#include "Driver/Dump.h"

#include "Driver/Session.h"
#include "Engine/GameObject.h"
#include "Engine/JsonWriter.h"
#include "Engine/Text.h"

namespace driver {

std::string DumpJson(const Session& session) {
    const engine::World& world = session.world();
    engine::JsonWriter out;
    out.BeginObject();
    out.Key("frame");
    out.Int(static_cast<std::int64_t>(world.time.frameCount));
    out.Key("time");
    out.Float(world.time.time);
    // Each section writes into the root object, which is still open, so it has to add whole key
    // and value pairs.
    for (const auto& section : session.index().dumpSections) {
        section(out);
    }
    out.Key("store");
    out.BeginObject();
    for (const auto& [key, value] : session.store().values()) {
        out.Key(key);
        out.Int(value);
    }
    out.EndObject();
    out.Key("active");
    out.BeginObject();
    for (const auto& [name, object] : session.index().objects) {
        out.Key(name);
        // An object that is null counts as inactive, whereas a null text below is written as null.
        out.Bool(object != nullptr && object->activeInHierarchy());
    }
    out.EndObject();
    out.Key("texts");
    out.BeginObject();
    for (const auto& [name, text] : session.index().texts) {
        out.Key(name);
        if (text != nullptr) {
            out.String(text->text());
        } else {
            out.Null();
        }
    }
    out.EndObject();
    out.EndObject();
    return out.str();
}

}  // namespace driver
