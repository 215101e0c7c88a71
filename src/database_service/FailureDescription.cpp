/*
 * Rethrows a captured exception so that the order of the handlers picks its wording. `failure`
 * must hold an exception, as rethrowing a null pointer is undefined.
 */
#include "FailureDescription.h"

#include "DatabaseServiceError.h"
#include "ResultError.h"
#include "SqliteError.h"

QString describeFailure(const std::exception_ptr &failure, const std::function<QString(const SqliteError &)> &sqliteText)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SqliteError &error) {
        // An empty function tests false, which selects the default text.
        return sqliteText ? sqliteText(error) : ResultError(error).localizedDescription();
    } catch (const DatabaseServiceError &error) {
        return error.localizedDescription();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
