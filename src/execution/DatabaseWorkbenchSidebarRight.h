#pragma once

#include "project/InspectorState.h"

#include <QWidget>

class PlaceholderView;
class QVBoxLayout;

// The inspector column beside a workbench: the whole text of the result cell
// last clicked, with an "Open Blob viewer" button for a BLOB that carries
// bytes, or "No data" when there is no cell or the workbench has no result
// to show. It keeps no state: the workbench owns the inspector state and
// whether it has data, and hands both over on every change. GUI thread.
class DatabaseWorkbenchSidebarRight : public QWidget
{
    Q_OBJECT

public:
    static constexpr int topSpace = 30;

    DatabaseWorkbenchSidebarRight(InspectorState showInspector, bool hasData, QWidget *parent = nullptr);

    [[nodiscard]] const InspectorState &showInspector() const noexcept { return m_state; }
    [[nodiscard]] bool hasData() const noexcept { return m_hasData; }
    // The view on show: the "No data" placeholder, a ResultMeta or a
    // ResultMetaBlob.
    [[nodiscard]] QWidget *content() const noexcept { return m_content; }

public slots:
    void setShowInspector(const InspectorState &state);
    void setHasData(bool hasData);

private:
    void refresh();

    InspectorState m_state;
    bool m_hasData;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
};
