#pragma once

#include "ExportOptions.h"
#include "QueryResultSnapshot.h"

#include <QFrame>
#include <QPointer>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

class ExportProgressTitleView;
class ExportProgressView;
class ExportViewModel;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The popover of the results toolbar's "Export Results…": the format (CSV
// with its delimiter, or Markdown), what becomes of BLOBs, and the two ways
// out, a file chosen in a save dialog or the clipboard. Its options are kept
// in the settings and written there at every change. While an export runs
// it shows the progress and "Cancel"; the progress of a file export is the
// sheet's. GUI thread.
class ExportActionPanelView : public QFrame
{
    Q_OBJECT

public:
    // Asks for a file to export into, suggesting `suggestedName`, and calls
    // `done` with the chosen URL or nothing when the user gave up. Need not
    // answer at once.
    using SaveDialog = std::function<void(QWidget *parent, const QString &suggestedName,
                                          std::function<void(std::optional<QUrl>)> done)>;
    // The result on screen, read when the panel shows and when an export
    // starts.
    using ResultSource = std::function<QueryResultSnapshot()>;

    // The most result memory that may go onto the clipboard: 100 MiB.
    static constexpr std::int64_t clipboardLimit = 104'857'600;

    // `viewModel` must outlive the panel.
    ExportActionPanelView(ExportViewModel *viewModel, ResultSource result, QWidget *parent = nullptr);

    // "table-export.csv", "table-export.md", "table-export.tex".
    [[nodiscard]] static QString exportFileName(ExportOptions::FormatSelection format);

    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    // Shows the panel below `anchor`.
    void popup(QWidget *anchor);

    void exportToFile();
    void copyToClipboard();
    void cancelExport();

    [[nodiscard]] const ExportOptions &options() const noexcept { return m_options; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildForm();
    void showOptions();
    void chooseOptions();
    void refresh();
    void viewStateChanged();
    [[nodiscard]] bool showsProgress() const;

    ExportViewModel *m_viewModel;
    ResultSource m_result;
    SaveDialog m_saveDialog;
    ExportOptions m_options;
    std::int64_t m_resultSize = 0;
    bool m_showingOptions = false;
    QPointer<QWidget> m_anchor;

    ExportProgressTitleView *m_title;
    QStackedWidget *m_middle;
    QWidget *m_form;
    ExportProgressView *m_progress;
    QWidget *m_empty;
    QRadioButton *m_csv;
    QComboBox *m_delimiter;
    QRadioButton *m_markdown;
    QButtonGroup *m_formats;
    QButtonGroup *m_blobs;
    QPushButton *m_cancel;
    QPushButton *m_exportToFile;
    QPushButton *m_copyToClipboard;
};
