#pragma once

#include <QString>

#include <functional>
#include <memory>

class DatabaseMetadataService;

// Opens the schema window of a table, a new one on every call.
using OpenSchemaWindow = std::function<void(const std::shared_ptr<DatabaseMetadataService> &, const QString &)>;
