#pragma once

#include <QObject>

#include <memory>
#include <optional>

class TsQuery;

// The editor's compiled highlight query, the one installed beside the
// executable. Compiling it takes the runtime long enough to be felt, so it is
// compiled once on a worker thread, from the program's start (load) or, at
// the latest, when the first editor asks for it. An editor that comes before
// it shows plain text and colours itself on loaded(). GUI thread.
class HighlightQuery : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static HighlightQuery &instance();

    // Starts the compile unless it is under way or done.
    void load();
    // The compiled query (none when it cannot be loaded) once the compile is
    // done; until then none, and the compile is started.
    [[nodiscard]] std::optional<std::shared_ptr<const TsQuery>> query();

    // True from the moment loaded() is emitted.
    [[nodiscard]] bool isLoaded() const noexcept { return m_loaded; }

signals:
    // Once, on the GUI thread, when the compile is done.
    void loaded();

private:
    explicit HighlightQuery(QObject *parent);

    bool m_started = false;
    bool m_loaded = false;
};
