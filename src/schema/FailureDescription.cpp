/*
 * Turns a stored exception into display text by rethrowing it and letting the first matching
 * handler choose the wording.
 */
#include "FailureDescription.h"

#include "database_service/DatabaseServiceError.h"
#include "database_service/ResultError.h"
#include "database_service/SqliteError.h"

QString describeFailure(const std::exception_ptr &failure)
{
    try {
        // The failure must not be null, as rethrowing a null pointer is undefined.
        std::rethrow_exception(failure);
    } catch (const SqliteError &error) {
        return ResultError(error).localizedDescription();
    } catch (const DatabaseServiceError &error) {
        return error.localizedDescription();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
