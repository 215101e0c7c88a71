/*
 * Keeps the export choice and carries out the save. The choice decides the texts, the default name
 * and the bytes written. beginExport() checks an SQL script against the statement limit before a
 * path is asked for, and saveTo() checks again, writes on a worker thread and then reports through
 * the message. Changes of state go through setters that emit the matching signal.
 */
#include "BlobExportViewModel.h"

#include "BlobFileSaver.h"
#include "BlobInsertScript.h"
#include "project/GuardedFuture.h"

#include <QCoreApplication>
#include <QFuture>
#include <QIODevice>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

BlobExportViewModel::BlobExportViewModel(QByteArray data, std::optional<MimeType> mime, QObject *parent)
    : BlobExportViewModel(std::move(data), std::move(mime), BlobInsertScript::statementLengthLimit(), parent)
{
}

// m_rawFormat reads the member m_mime, since the parameter has been moved from by then. This
// relies on m_mime being declared before m_rawFormat in the class.
BlobExportViewModel::BlobExportViewModel(QByteArray data, std::optional<MimeType> mime, qint64 statementLengthLimit,
                                         QObject *parent)
    : QObject(parent)
    , m_data(std::move(data))
    , m_mime(std::move(mime))
    , m_statementLengthLimit(statementLengthLimit)
    , m_rawFormat(BlobRawFileFormat::forMime(m_mime))
{
}

void BlobExportViewModel::setExportSelection(ExportSelection selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit exportSelectionChanged();
}

QString BlobExportViewModel::sqlScriptLabel()
{
    return QCoreApplication::translate("BlobExportView", "SQL script");
}

QString BlobExportViewModel::description() const
{
    if (m_selection == ExportSelection::sql)
        return QCoreApplication::translate(
            "BlobExportView",
            "Generate a .sql file with an INSERT statement that will insert the blob into a SQLite database.");
    return QCoreApplication::translate("BlobExportView", "Export the blob as: %1").arg(m_rawFormat.label);
}

QString BlobExportViewModel::defaultFileName() const
{
    return m_selection == ExportSelection::sql ? QString::fromLatin1(BlobInsertScript::defaultFileName)
                                               : m_rawFormat.defaultFileName;
}

QString BlobExportViewModel::contentType() const
{
    return m_selection == ExportSelection::sql ? QStringLiteral("text/plain") : m_rawFormat.contentType;
}

// The script object shares the bytes with m_data and only its length is worked out, so the check
// is cheap even for a large BLOB. Raw bytes have no limit to check.
bool BlobExportViewModel::beginExport()
{
    if (m_selection != ExportSelection::sql)
        return true;
    if (const auto refusal = BlobInsertScript(m_data, m_mime).refusal(m_statementLengthLimit)) {
        setMessage(Message(*refusal, Message::MessageType::error));
        return false;
    }
    return true;
}

void BlobExportViewModel::saveTo(const QString &path)
{
    // One save runs at a time. The size check is repeated because this method can be called
    // without beginExport() before it.
    if (m_saving || !beginExport())
        return;
    setSaving(true);
    BlobFileSaver::Write write;
    // Each function captures its own shared copy of the bytes and not `this`, so the worker does
    // not touch the view model and can finish after it is gone.
    if (m_selection == ExportSelection::sql) {
        write = [script = BlobInsertScript(m_data, m_mime)](QIODevice &device) { return script.writeTo(device); };
    } else {
        // A short write counts as a failure too, not just a return of -1.
        write = [data = m_data](QIODevice &device) { return device.write(data) == data.size(); };
    }
    GuardedFuture(QtConcurrent::run([path, write] { return BlobFileSaver::save(path, write); }))
        .then(this, [this, path](const std::optional<QString> &failure) {
            // Cleared before the message is set, so the button is enabled again by the time the
            // alert appears.
            setSaving(false);
            if (failure)
                setMessage(Message(*failure, Message::MessageType::error));
            else
                setMessage(Message(savedMessage(path)));
        });
}

void BlobExportViewModel::dismissMessage()
{
    setMessage(std::nullopt);
}

// For "/tmp/my file.sql" the text ends in "/tmp/my%20file.sql".
QString BlobExportViewModel::savedMessage(const QString &path)
{
    return QCoreApplication::translate("BlobExportView", "File saved to ")
           + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded);
}

// Emits without comparing, so the same error twice in a row is shown twice.
void BlobExportViewModel::setMessage(std::optional<Message> message)
{
    m_message = std::move(message);
    emit messageChanged();
}

void BlobExportViewModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged(saving);
}
