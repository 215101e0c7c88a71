#pragma once

#include "BlobRawFileFormat.h"
#include "MimeType.h"
#include "project/Message.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

// The state of the "Export" segment: whether the BLOB is saved as its raw
// bytes or as an insert script, what the choice is called, the default file
// name, and the message reporting the last save. Files are written off the
// GUI thread; the message comes back on it. GUI thread.
class BlobExportViewModel : public QObject
{
    Q_OBJECT

public:
    enum class ExportSelection { binary, sql };

    BlobExportViewModel(QByteArray data, std::optional<MimeType> mime, QObject *parent = nullptr);
    // `statementLengthLimit` stands for SQLite's limit on one statement.
    BlobExportViewModel(QByteArray data, std::optional<MimeType> mime, qint64 statementLengthLimit,
                        QObject *parent = nullptr);

    [[nodiscard]] ExportSelection exportSelection() const { return m_selection; }
    void setExportSelection(ExportSelection selection);

    [[nodiscard]] const BlobRawFileFormat &rawFileFormat() const { return m_rawFormat; }
    [[nodiscard]] static QString sqlScriptLabel();
    [[nodiscard]] QString description() const;
    // The file name and content type offered for the current choice.
    [[nodiscard]] QString defaultFileName() const;
    [[nodiscard]] QString contentType() const;

    // Whether a file may be chosen for the current choice: an insert script
    // that SQLite could never run is refused with an error message instead.
    bool beginExport();
    // Writes the current choice to `path`; the outcome arrives as message().
    void saveTo(const QString &path);
    [[nodiscard]] bool isSaving() const { return m_saving; }

    [[nodiscard]] const std::optional<Message> &message() const { return m_message; }
    void dismissMessage();

    // "File saved to " and the path percent-encoded as in a file URL.
    [[nodiscard]] static QString savedMessage(const QString &path);

signals:
    void exportSelectionChanged();
    void messageChanged();
    void savingChanged(bool saving);

private:
    void setMessage(std::optional<Message> message);
    void setSaving(bool saving);

    QByteArray m_data;
    std::optional<MimeType> m_mime;
    qint64 m_statementLengthLimit;
    BlobRawFileFormat m_rawFormat;
    ExportSelection m_selection = ExportSelection::binary;
    std::optional<Message> m_message;
    bool m_saving = false;
};
