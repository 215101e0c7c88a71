#pragma once

#include "OpenSchemaWindow.h"

#include <QWidget>

#include <memory>

class DatabaseMetadataService;
class PlaceholderView;
class QScrollArea;
class SchemaDetail;
class SchemaDetailViewModel;

// The schema window of one table, titled with the table's name. It loads
// the table's schema once when it is made and then shows the sections, or
// the failure text with the error beneath it; it never reloads. It keeps the
// metadata service while it is open, saves its frame under
// "window.table.schema" when it closes and is deleted then. Its links open
// further windows through `openSchemaWindow` (by default, new schema
// windows). GUI thread.
class SchemaWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto frameAutosaveName = "window.table.schema";
    static constexpr int defaultWidth = 1024;
    static constexpr int defaultHeight = 680;
    static constexpr int minimumContentWidth = 800;
    static constexpr int minimumContentHeight = 500;

    SchemaWindow(std::shared_ptr<DatabaseMetadataService> metadata, const QString &table,
                 OpenSchemaWindow openSchemaWindow = {});
    ~SchemaWindow() override;

    // Opens a new window for the table, centred and in front.
    static SchemaWindow *open(const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table);

    [[nodiscard]] SchemaDetailViewModel &viewModel() const noexcept { return *m_viewModel; }
    // The sections once loaded, else null.
    [[nodiscard]] SchemaDetail *detail() const noexcept { return m_detail; }
    // The failure text once the load failed, else null.
    [[nodiscard]] PlaceholderView *failure() const noexcept { return m_failure; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void stateChanged();
    void setContent(QWidget *content);
    void saveFrame() const;
    void restoreFrame();

    SchemaDetailViewModel *m_viewModel;
    OpenSchemaWindow m_openSchemaWindow;
    QScrollArea *m_scroll;
    SchemaDetail *m_detail = nullptr;
    PlaceholderView *m_failure = nullptr;
};
