#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace gb {

/// Index and generation of a live engine object; the pair is never reused.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object

    bool operator==(const ObjectId&) const = default;
    bool IsNull() const { return generation == 0; }
};

/// Base of everything a handle can point at: game objects and components.
/// Each object owns a slot of the object table for as long as it lives.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }

    /// The live object behind an id, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId id;
};

/// A weak handle: reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id == other.id; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    ObjectId Id() const { return id; }

    /// A handle of a derived or related type, empty when the target is not one.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(Get()))); }

private:
    ObjectId id;
};

}  // namespace gb
