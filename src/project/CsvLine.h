#pragma once

#include "database_service/RowField.h"

#include <QChar>
#include <QList>
#include <QString>

// One CSV field: the text unchanged, or, when it holds the separator, a
// double quote, a carriage return or a line feed, the text in double quotes
// with every double quote doubled. Quoting line breaks keeps a field holding
// one inside its record. Every CSV text of the program escapes through here.
[[nodiscard]] QString csvField(const QString &text, QChar separator = u',');

// One result row as a CSV record: the display text of every field, escaped
// for ",", joined by ",", ended by "\r\n". An empty row gives only the line
// ending. Pure; any thread.
[[nodiscard]] QString csvLine(const QList<RowField> &fields);
