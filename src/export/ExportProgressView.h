#pragma once

#include "project/Message.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QStackedLayout;

// A running export's bar, or its outcome: an error in orange behind a
// warning sign, any other message as plain text. Shows nothing while the
// progress is 0 and no message is there. GUI thread.
class ExportProgressView : public QWidget
{
    Q_OBJECT

public:
    explicit ExportProgressView(QWidget *parent = nullptr);

    void setState(double progress, const std::optional<Message> &message);

    [[nodiscard]] QProgressBar *progressBar() const noexcept { return m_bar; }
    [[nodiscard]] QLabel *messageLabel() const noexcept { return m_text; }
    [[nodiscard]] QLabel *errorIcon() const noexcept { return m_icon; }

private:
    QStackedLayout *m_pages;
    QWidget *m_nothing;
    QProgressBar *m_bar;
    QWidget *m_messageRow;
    QLabel *m_icon;
    QLabel *m_text;
};
