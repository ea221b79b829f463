#pragma once

#include <memory>

namespace engine {

// What engine::Ref is for objects of the tree, for the observers a service calls back later: the rating
// flow, remote configuration, sign-in. An interface that is observed derives from ObserverLife; a service
// keeps its observer as a WeakObserver, which hands the pointer out only while the observer lives. An
// answer that comes after the asking object is gone then finds no one to tell instead of freed memory.
//
//     class IReviewObserver : public engine::ObserverLife { ... };
//     engine::WeakObserver<IReviewObserver> observer = caller;
//     if (IReviewObserver* told = observer.Get()) told->OnReviewComplete();
class ObserverLife {
public:
    ObserverLife() = default;
    // A copy is another observer with a life of its own.
    ObserverLife(const ObserverLife&) : life(std::make_shared<char>()) {}
    ObserverLife& operator=(const ObserverLife&) { return *this; }

    std::weak_ptr<const char> GetLife() const { return life; }

protected:
    ~ObserverLife() = default;

private:
    std::shared_ptr<char> life = std::make_shared<char>();
};

template <class T>
class WeakObserver {
public:
    WeakObserver() = default;
    // Implicit on purpose: a handle stands in for a pointer wherever one is assigned.
    WeakObserver(T* observer) { Reset(observer); }  // NOLINT(google-explicit-constructor)

    void Reset(T* observer = nullptr) {
        pointer = observer;
        life = observer != nullptr ? observer->GetLife() : std::weak_ptr<const char>{};
    }
    // The observer, or nullptr once it is gone (or when none was set).
    T* Get() const { return life.expired() ? nullptr : pointer; }
    explicit operator bool() const { return Get() != nullptr; }
    // Whether this is that very observer, alive.
    bool Is(const T* other) const { return other != nullptr && Get() == other; }

private:
    T* pointer = nullptr;
    std::weak_ptr<const char> life;
};

}  // namespace engine
