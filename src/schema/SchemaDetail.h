#pragma once

#include "OpenSchemaWindow.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class IndexView;
class ReferencesView;
class SchemaDetailViewModel;
class SchemaTableView;

// The sections of a loaded schema window: the columns table on top, the
// indexes and the references below it. "Show SQL for this table" presents the
// table's DDL as a sheet of 800 by 500 over the window, made anew each time.
// The row count follows the view model. GUI thread.
class SchemaDetail : public QWidget
{
    Q_OBJECT

public:
    SchemaDetail(const SchemaDetailViewModel &viewModel, OpenSchemaWindow openSchemaWindow,
                 QWidget *parent = nullptr);

    [[nodiscard]] SchemaTableView *schemaTable() const noexcept { return m_schemaTable; }
    [[nodiscard]] IndexView *indexView() const noexcept { return m_indexes; }
    [[nodiscard]] ReferencesView *referencesView() const noexcept { return m_references; }
    // The DDL sheet while it is open, else null.
    [[nodiscard]] QDialog *ddlSheet() const { return m_ddlSheet; }

    void showDDL();

private:
    const SchemaDetailViewModel &m_viewModel;
    SchemaTableView *m_schemaTable;
    IndexView *m_indexes;
    ReferencesView *m_references;
    QPointer<QDialog> m_ddlSheet;
};
