/*
 * Keeps the table that lets weak handles notice destroyed objects. Construction claims a slot and
 * destruction frees it, and both raise the slot's generation. A slot's first object gets
 * generation 1, freeing makes it 2 and the next object gets 3, so an old id no longer matches.
 */
#include "engine/core/Object.hpp"

namespace gb {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeList;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    // Taken only after push_back, which may move the slots.
    Slot& slot = t.slots[index];
    slot.object = this;
    slot.generation += 1;
    id = {index, slot.generation};
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    slot.generation += 1;  // any handle still holding the old generation now reads empty
    t.freeList.push_back(id.index);
}

Object* Object::Resolve(ObjectId id) {
    // Rejects the null id before the table is read.
    if (id.generation == 0) return nullptr;
    ObjectTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace gb
