#pragma once
// Intrusive reference counting for engine objects (nodes, actions, textures).
//
// An object starts with one reference owned by its creator; make<T>() adopts it, so a
// constructor may safely wrap `this` in a Ptr while it builds children. Weak<T> handles see the
// object's end and are how late answers (timers, network, native callbacks) reach their targets.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release() {
        if (--refs_ == 0) {
            if (token_) token_->target = nullptr;
            delete this;
        }
    }
    int getReferenceCount() const { return refs_; }

    struct WeakToken {
        Ref* target;
    };
    std::shared_ptr<WeakToken> weakToken() {
        if (!token_) token_ = std::make_shared<WeakToken>(WeakToken{this});
        return token_;
    }

protected:
    Ref() = default;
    virtual ~Ref() {
        if (token_) token_->target = nullptr;
    }

private:
    int refs_ = 1;
    std::shared_ptr<WeakToken> token_;
};

template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    // Wraps an existing object and takes a reference to it.
    explicit Ptr(T* raw) : p_(raw) {
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(Ptr<U>&& o) noexcept : p_(o.detach()) {}
    ~Ptr() {
        if (p_) p_->release();
    }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    static Ptr adopt(T* raw) {
        Ptr r;
        r.p_ = raw;
        return r;
    }
    T* detach() { return std::exchange(p_, nullptr); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

    template <class U>
    bool operator==(const Ptr<U>& o) const { return p_ == o.get(); }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ptr<T> make(Args&&... args) {
    return Ptr<T>::adopt(new T(std::forward<Args>(args)...));
}

template <class T, class U>
Ptr<T> ptr_cast(const Ptr<U>& p) {
    return Ptr<T>(dynamic_cast<T*>(p.get()));
}

// A handle that does not keep its object alive and turns empty when the object goes.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* raw) {
        if (raw) token_ = static_cast<Ref*>(raw)->weakToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Ptr<U>& p) : Weak(static_cast<T*>(p.get())) {}

    Ptr<T> lock() const {
        if (!token_ || !token_->target) return {};
        return Ptr<T>(static_cast<T*>(token_->target));
    }
    bool expired() const { return !token_ || !token_->target; }
    void reset() { token_.reset(); }

private:
    std::shared_ptr<Ref::WeakToken> token_;
};

}  // namespace eng
