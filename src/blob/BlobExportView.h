#pragma once

#include "BlobExportViewModel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The "Export" segment: the choice between the raw bytes and an insert
// script, its description and the button that asks for a file. The outcome
// of a save is reported in an alert "Export as file". GUI thread.
class BlobExportView : public QWidget
{
    Q_OBJECT

public:
    BlobExportView(QByteArray data, std::optional<MimeType> mime, QWidget *parent = nullptr);

    [[nodiscard]] BlobExportViewModel *viewModel() const { return m_viewModel; }

private:
    void showSelection();
    void chooseFile();
    void showMessage();

    BlobExportViewModel *m_viewModel;
    QComboBox *m_choice;
    QLabel *m_description;
    QPushButton *m_exportButton;
};
