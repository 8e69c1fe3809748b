#pragma once

#include <memory>
#include <utility>

namespace rvf {

// An optional part of a model object that is copied with its owner. Parts of a
// class hierarchy copy through their clone(); others through their copy
// constructor. Used for rare parts (pictures, checkpoints, item data) so that
// the common objects stay small.
template <class T> class ValuePtr {
public:
    ValuePtr() = default;
    ValuePtr(std::nullptr_t) { }
    explicit ValuePtr(std::unique_ptr<T> p)
        : m_p(std::move(p))
    {
    }
    template <class U>
    ValuePtr(std::unique_ptr<U> p)
        : m_p(std::move(p))
    {
    }
    ValuePtr(const ValuePtr& other)
        : m_p(copyOf(other.m_p.get()))
    {
    }
    ValuePtr(ValuePtr&&) noexcept = default;
    ValuePtr& operator=(const ValuePtr& other)
    {
        if (this != &other)
            m_p = copyOf(other.m_p.get());
        return *this;
    }
    ValuePtr& operator=(ValuePtr&&) noexcept = default;
    ValuePtr& operator=(std::nullptr_t)
    {
        m_p.reset();
        return *this;
    }

    T* get() const { return m_p.get(); }
    T* operator->() const { return m_p.get(); }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return bool(m_p); }
    void reset(T* p = nullptr) { m_p.reset(p); }
    // Makes the part when it is absent and returns it.
    T& ensure()
    {
        if (!m_p)
            m_p = std::make_unique<T>();
        return *m_p;
    }

private:
    static std::unique_ptr<T> copyOf(const T* p)
    {
        if (!p)
            return nullptr;
        if constexpr (requires { p->clone(); })
            return p->clone();
        else
            return std::make_unique<T>(*p);
    }
    std::unique_ptr<T> m_p;
};

} // namespace rvf
