#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QStackedLayout;

// A file's path as a breadcrumb (Users › a › b.sqlite, the root left out).
// A click copies the plain file-system path to the clipboard and shows "Path
// copied to clipboard" in place of the breadcrumb for a moment. GUI thread.
class FilePathView : public QWidget
{
    Q_OBJECT

public:
    struct PathElement
    {
        QString id; // one path component, shown as is
        bool isLast = false;
        bool isFirst = false;

        friend bool operator==(const PathElement &, const PathElement &) = default;
    };

    static constexpr int defaultMessageDuration = 1600; // milliseconds

    explicit FilePathView(const QUrl &url, QWidget *parent = nullptr);

    void setUrl(const QUrl &url);
    [[nodiscard]] QUrl url() const { return m_url; }
    [[nodiscard]] const QList<PathElement> &path() const { return m_path; }

    // The breadcrumb of a file URL: its path components without the root,
    // unless the root is all there is.
    [[nodiscard]] static QList<PathElement> pathElements(const QUrl &url);
    // What a click puts on the clipboard: the file-system path, spaces and
    // other characters as they are ("/a/My DB.sqlite").
    [[nodiscard]] static QString copiedText(const QUrl &url);

    // Copies the path and shows the message; every copy brings the path
    // back after the message duration, and the first return to come wins.
    void copyPath();
    [[nodiscard]] bool isShowingMessage() const;

    [[nodiscard]] int messageDuration() const { return m_messageDuration; }
    void setMessageDuration(int milliseconds) { m_messageDuration = milliseconds; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildPathRow();
    void showPath();

    QUrl m_url;
    QList<PathElement> m_path;
    QStackedLayout *m_layers;
    QWidget *m_pathRow;
    QHBoxLayout *m_pathLayout;
    QLabel *m_message;
    int m_messageDuration = defaultMessageDuration;
};
