#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class StatusBarModel;

// Holds the place of the status bar under a tab's editor until that bar is
// built: it is made with the status bar model the bar will show and tells
// the line count and whether autocommit is on. GUI thread.
class StatusBarStandIn : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBarStandIn(StatusBarModel *model, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

private:
    void refresh();

    QPointer<StatusBarModel> m_model;
    QLabel *m_label;
};
