#include "Engine/AssetName.h"

#include <deque>
#include <map>

namespace engine {

namespace {

// Names live for the whole program; a deque never moves its elements, so the views used as keys
// and the pointers handed out stay valid.
struct NameTable {
    std::deque<std::string> names;
    std::map<std::string_view, const std::string*, std::less<>> index;
};

NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

AssetName AssetName::Of(std::string_view name) {
    if (name.empty()) {
        return AssetName();
    }
    NameTable& table = Table();
    if (auto found = table.index.find(name); found != table.index.end()) {
        return AssetName(found->second);
    }
    const std::string& stored = table.names.emplace_back(name);
    table.index.emplace(std::string_view(stored), &stored);
    return AssetName(&stored);
}

const std::string& AssetName::str() const {
    static const std::string kEmpty;
    return name_ != nullptr ? *name_ : kEmpty;
}

}  // namespace engine
