#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <utility>

// The object every guarded continuation is queued to. It lives on the GUI
// thread and is never destroyed, so that a worker may answer at any moment,
// up to the end of the process.
[[nodiscard]] QObject *continuationContext();

namespace guarded_future_detail {

// `function` with its own signature (Qt reads the argument types of a
// continuation from its call operator), called only while `receiver` exists;
// else it does nothing and answers a default value.
template<typename Function, typename CallOperator = decltype(&Function::operator())>
class GuardedCall;

template<typename Function, typename Class, typename Result, typename... Args>
class GuardedCall<Function, Result (Class::*)(Args...) const> {
public:
    GuardedCall(QObject *receiver, Function function) : m_receiver(receiver), m_function(std::move(function)) {}
    Result operator()(Args... args)
    {
        if (!m_receiver)
            return Result();
        return m_function(std::forward<Args>(args)...);
    }

private:
    QPointer<QObject> m_receiver;
    Function m_function;
};

template<typename Function, typename Class, typename Result, typename... Args>
class GuardedCall<Function, Result (Class::*)(Args...)>
    : public GuardedCall<Function, Result (Class::*)(Args...) const> {
    using GuardedCall<Function, Result (Class::*)(Args...) const>::GuardedCall;
};

} // namespace guarded_future_detail

// A future whose continuations run on the GUI thread for a receiver, a GUI
// object that may be destroyed before the answer comes:
//
//     GuardedFuture(service->isValid()).then(this, [this](bool valid) { ... }).onFailed(this, [this] { ... });
//
// reads as Qt's `future.then(this, ...)`, which holds its context weakly, reads
// it on the thread that finishes the future (racing its destruction on the
// GUI thread) and asserts when it is gone. Here every continuation goes to
// `continuationContext()`, and a handler is called only while its receiver
// still exists, which is checked on the GUI thread, where the receiver is
// destroyed. A handler skipped that way answers a default value.
template<typename T>
class GuardedFuture {
public:
    explicit GuardedFuture(QFuture<T> future) : m_future(std::move(future)) {}

    template<typename Function>
    auto then(const QObject *receiver, Function &&function)
    {
        return chained(m_future.then(continuationContext(), guard(receiver, std::forward<Function>(function))));
    }

    template<typename Function>
    GuardedFuture onFailed(const QObject *receiver, Function &&handler)
    {
        return GuardedFuture(m_future.onFailed(continuationContext(), guard(receiver, std::forward<Function>(handler))));
    }

    template<typename Function>
    GuardedFuture onCanceled(const QObject *receiver, Function &&handler)
    {
        return GuardedFuture(
            m_future.onCanceled(continuationContext(), guard(receiver, std::forward<Function>(handler))));
    }

    [[nodiscard]] QFuture<T> future() const { return m_future; }

private:
    template<typename U>
    static GuardedFuture<U> chained(QFuture<U> next)
    {
        return GuardedFuture<U>(std::move(next));
    }

    template<typename Function>
    static auto guard(const QObject *receiver, Function &&function)
    {
        return guarded_future_detail::GuardedCall<std::decay_t<Function>>(const_cast<QObject *>(receiver),
                                                                          std::forward<Function>(function));
    }

    QFuture<T> m_future;
};
