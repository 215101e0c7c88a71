#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class CurrentDatabase;
class DatabaseServiceRegistry;
class ImportViewModel;
class QFrame;
class QLabel;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class ElidedLabel;
class WarningBar;

// The sheet content that imports a file of SQL statements into the window's
// selected database: the database's name, the hint or the chosen file, the
// outcome, and the buttons that pick a file, confirm and run it. Without a
// selected database it is only a notice. `dismiss` closes the sheet. GUI
// thread.
class ImportView : public QWidget
{
    Q_OBJECT

public:
    // Asks the user for the file to import; answers the chosen files (none
    // when the dialog was cancelled).
    using FileChooser = std::function<QList<QUrl>(QWidget *parent)>;

    static constexpr QSize sheetSize{700, 300};

    ImportView(CurrentDatabase &currentDatabase, std::weak_ptr<DatabaseServiceRegistry> registry,
               std::function<void()> dismiss, QWidget *parent = nullptr);

    [[nodiscard]] ImportViewModel *viewModel() const noexcept { return m_viewModel; }
    // Replaces the open dialog (tests).
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Where an outcome goes once the sheet is closed.
    void setWarningBar(WarningBar *bar);
    // The confirmation on screen, or null.
    [[nodiscard]] QMessageBox *confirmation() const noexcept;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildNoDatabase();
    QWidget *buildImport();
    void selectFile();
    void confirm();
    void refresh();
    void showPathPopover(bool show);

    ImportViewModel *m_viewModel;
    std::function<void()> m_dismiss;
    FileChooser m_chooseFile;
    QLabel *m_heading = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_fileBlock = nullptr;
    ElidedLabel *m_filePath = nullptr;
    QFrame *m_errorBlock = nullptr;
    QLabel *m_errorText = nullptr;
    QLabel *m_errorSentence = nullptr;
    QWidget *m_successBlock = nullptr;
    QLabel *m_duration = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_openFile = nullptr;
    QPushButton *m_openDifferentFile = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_execute = nullptr;
    QPointer<QMessageBox> m_confirmation;
    QPointer<QFrame> m_pathPopover;
};
