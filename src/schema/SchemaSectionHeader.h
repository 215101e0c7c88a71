#pragma once

#include <QString>

class QHBoxLayout;
class QWidget;

// The header of a section of the schema window: the symbol `systemImage`
// and the title, shown verbatim at 1.4 times the font size, the symbol as
// tall as the title's line. GUI thread.
[[nodiscard]] QHBoxLayout *schemaSectionHeader(const QString &title, const QString &systemImage, QWidget *section);
