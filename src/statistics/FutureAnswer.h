#pragma once

#include "database_service/DatabaseServiceError.h"
#include "database_service/SqliteError.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <exception>
#include <optional>
#include <type_traits>

// Reading the services' answers: a call that throws before it queues
// anything becomes a failed future, and a finished future gives its value or
// the text to show for its failure. GUI thread.
class FutureAnswer
{
public:
    // The future `call()` returns, or a failed one holding what it threw.
    template<typename Call>
    [[nodiscard]] static auto request(Call call) -> std::invoke_result_t<Call>
    {
        try {
            return call();
        } catch (...) {
            return failed(std::current_exception(), std::invoke_result_t<Call>());
        }
    }

    // The finished future's value, or nothing with `error` set to the
    // failure's text (the service's description, SQLite's message).
    template<typename T>
    [[nodiscard]] static std::optional<T> take(QFuture<T> &future, QString &error)
    {
        try {
            if (future.resultCount() > 0)
                return future.result();
            future.waitForFinished(); // finished already; rethrows a stored failure
            error = QStringLiteral("The request was cancelled");
        } catch (...) {
            error = describe(std::current_exception());
        }
        return std::nullopt;
    }

    [[nodiscard]] static QString describe(const std::exception_ptr &failure)
    {
        try {
            std::rethrow_exception(failure);
        } catch (const DatabaseServiceError &error) {
            return error.localizedDescription();
        } catch (const SqliteError &error) {
            return QString::fromStdString(error.message());
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        } catch (...) {
            return QStringLiteral("Unknown error");
        }
    }

private:
    template<typename T>
    [[nodiscard]] static QFuture<T> failed(std::exception_ptr failure, QFuture<T> /*type*/)
    {
        QPromise<T> promise;
        QFuture<T> future = promise.future();
        promise.start();
        promise.setException(std::move(failure));
        promise.finish();
        return future;
    }
};
