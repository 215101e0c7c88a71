#pragma once

#include "SchemaDetailViewModel.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// The outcome of the foreign-key check in the schema table's header:
// nothing without violations, a warning with their number otherwise, and
// for a failed check a warning whose popover, shown while the pointer rests
// on it, holds the error. GUI thread.
class ForeignKeyCheckView : public QWidget
{
    Q_OBJECT

public:
    ForeignKeyCheckView(const QString &table, const SchemaDetailViewModel::ForeignKeyCheck &check,
                        QWidget *parent = nullptr);
    ~ForeignKeyCheckView() override;

    // The label's text; empty when nothing is shown.
    [[nodiscard]] QString text() const;
    // The popover of a failed check while it is shown, else null.
    [[nodiscard]] QWidget *popover() const { return m_popover; }

    void showPopover();
    void hidePopover();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_text = nullptr;
    QString m_error;
    QPointer<QWidget> m_popover;
};
