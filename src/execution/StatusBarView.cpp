/*
 * Shows the run time, three modes and the caret position in one row, each read afresh from its
 * source by a refresh method. Signals of the status bar model and the results holder trigger the
 * time, autocommit and position refreshes. The run and error modes have no signal here: they come
 * from AppSettings through reloadSettings(), or from setRunMode() and setErrorMode(). Either
 * source object may be null, and the bar then shows defaults.
 */
#include "StatusBarView.h"

#include "OperationResultsViewModel.h"
#include "StatusBarTexts.h"

#include "editor/StatusBarModel.h"
#include "project/AppColor.h"
#include "project/AppSettings.h"
#include "widgets/Divider.h"
#include "widgets/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int rowSpacing = 14;
constexpr int sideMargin = 10;
constexpr int iconSide = 14;

// The symbol drawn in one flat grey, whatever colours the theme gives it.
QPixmap greySymbol(const QString &name, qreal devicePixelRatio)
{
    // Rendered for the screen's pixel ratio to stay sharp: at ratio 2, a side of 14 takes up to 28
    // device pixels.
    QPixmap pixmap = symbolIcon(name).pixmap(QSize(iconSide, iconSide), devicePixelRatio);
    QPainter painter(&pixmap);
    // SourceIn keeps the fill only where the pixmap already has opacity, so the symbol's shape and
    // soft edges survive and just its colours go.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), AppColor::systemGray());
    return pixmap;
}

QFont lightFont(const QWidget *widget)
{
    QFont font = widget->font();
    font.setWeight(QFont::Light);
    return font;
}

} // namespace

StatusBarView::StatusBarView(StatusBarModel *model, OperationResultsViewModel *results, QWidget *parent)
    : QWidget(parent), m_model(model), m_results(results)
{
    setObjectName(QStringLiteral("status-bar"));
    setFixedHeight(barHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(divider(QFrame::HLine, this));

    m_row = new QWidget(this);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->setSpacing(rowSpacing);
    outer->addWidget(m_row, 1);

    m_took = new QLabel(m_row);
    m_took->setObjectName(QStringLiteral("status-bar-took"));
    m_took->setFont(lightFont(m_took));
    row->addWidget(m_took);
    // Keeps the run time at the left and pushes the modes and the position to the right, also
    // while the time is hidden.
    row->addStretch(1);
    // addModeLabel() appends to the row's layout, so the order of these calls is the order on
    // screen, and m_row must have its layout by now.
    m_runModeLabel = addModeLabel("status-bar-run-mode");
    m_errorModeLabel = addModeLabel("status-bar-error-mode");
    m_autocommitLabel = addModeLabel("status-bar-autocommit");

    m_position = new QLabel(m_row);
    m_position->setObjectName(QStringLiteral("status-bar-position"));
    m_position->setFont(lightFont(m_position));
    // A floor for the width, so that the mode labels don't shift with every digit the position
    // gains or loses.
    m_position->setMinimumWidth(positionMinimumWidth);
    m_position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QSizePolicy keepSpace = m_position->sizePolicy();
    // refreshPosition() hides this label for short texts; without the retained space the mode
    // labels would jump to the right each time.
    keepSpace.setRetainSizeWhenHidden(true);
    m_position->setSizePolicy(keepSpace);
    row->addWidget(m_position);

    if (m_model) {
        connect(m_model, &StatusBarModel::linesChanged, this, &StatusBarView::refreshPosition);
        connect(m_model, &StatusBarModel::currentLineChanged, this, &StatusBarView::refreshPosition);
        connect(m_model, &StatusBarModel::currentColChanged, this, &StatusBarView::refreshPosition);
        connect(m_model, &StatusBarModel::isAutocommitOnChanged, this, &StatusBarView::refreshAutocommit);
    }
    if (m_results)
        connect(m_results, &OperationResultsViewModel::operationResultChanged, this, &StatusBarView::refreshTook);

    // The connections above report later changes only, so each part is filled once here.
    reloadSettings();
    refreshTook();
    refreshAutocommit();
    refreshPosition();
}

// Builds an empty icon and title pair; showMode() supplies the content later. The widgets belong
// to their Qt parents, and the returned struct merely points to them, so it can be copied freely.
StatusBarView::ModeLabel StatusBarView::addModeLabel(const char *objectName)
{
    ModeLabel label;
    label.box = new QWidget(m_row);
    label.box->setObjectName(QString::fromLatin1(objectName));
    auto *layout = new QHBoxLayout(label.box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    label.icon = new QLabel(label.box);
    label.title = new QLabel(label.box);
    label.title->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("-title"));
    layout->addWidget(label.icon);
    layout->addWidget(label.title);
    m_row->layout()->addWidget(label.box);
    return label;
}

void StatusBarView::showMode(const ModeLabel &label, const QString &title, const QString &symbol, const QColor &colour)
{
    label.title->setText(title);
    // An invalid colour stands for the primary text colour. A valid one replaces WindowText alone
    // and leaves the rest of the title's palette as it was.
    if (colour.isValid()) {
        QPalette palette = label.title->palette();
        palette.setColor(QPalette::WindowText, colour);
        label.title->setPalette(palette);
    } else {
        // The primary colour: whatever the bar's palette says, also after
        // the scheme changes.
        label.title->setPalette(QPalette());
    }
    // The colour applies to the title only; the icon is grey in every mode.
    label.icon->setPixmap(greySymbol(symbol, label.icon->devicePixelRatioF()));
    // Records the symbol's name on the box, since the pixmap does not tell which symbol it was
    // drawn from.
    label.box->setProperty("symbol", symbol);
}

// Changes the display without writing the setting, so a later reloadSettings() replaces this mode
// with the stored one.
void StatusBarView::setRunMode(RunMode mode)
{
    m_runMode = mode;
    refreshModes();
}

void StatusBarView::setErrorMode(ExecuteMode mode)
{
    m_errorMode = mode;
    refreshModes();
}

void StatusBarView::reloadSettings()
{
    // A stored number outside the enum, such as 2, falls back to alert, the mode that asks for
    // confirmation. The error mode likewise falls back to stopping on the first error.
    m_runMode = runModeFromInt(AppSettings::editorWarnOnDestructiveStatements()).value_or(RunMode::alert);
    m_errorMode = executeModeFromInt(AppSettings::editorErrorExecutionMode()).value_or(ExecuteMode::stopOnFirstError);
    refreshModes();
}

void StatusBarView::refreshTook()
{
    const bool shown = m_results && m_results->hasDisplayableResult();
    m_took->setVisible(shown);
    // operationResult() is dereferenced only while a displayable result exists; otherwise the
    // hidden label is emptied.
    m_took->setText(shown ? StatusBarTexts::took(m_results->operationResult()->metadata().duration) : QString());
}

void StatusBarView::refreshModes()
{
    // Left default-constructed and therefore invalid, which showMode() takes as the primary
    // colour. The default modes use it; quiet mode and ignored errors stand out in blue.
    const QColor primary;
    if (m_runMode == RunMode::alert) {
        showMode(m_runModeLabel, StatusBarTexts::alertMode, QStringLiteral("exclamationmark.triangle.fill"), primary);
        m_runModeLabel.box->setToolTip(StatusBarTexts::alertModeHelp);
    } else {
        showMode(m_runModeLabel, StatusBarTexts::quietMode, QStringLiteral("speaker.slash"), AppColor::systemBlue());
        m_runModeLabel.box->setToolTip(StatusBarTexts::quietModeHelp);
    }
    if (m_errorMode == ExecuteMode::stopOnFirstError)
        showMode(m_errorModeLabel, StatusBarTexts::stopOnFirstError, QStringLiteral("exclamationmark.triangle.fill"),
                 primary);
    else
        showMode(m_errorModeLabel, StatusBarTexts::ignoreErrors, QStringLiteral("speaker.slash"),
                 AppColor::systemBlue());
}

void StatusBarView::refreshAutocommit()
{
    // Without a model the bar reports autocommit as on, which is also SQLite's default for a new
    // connection.
    const bool on = !m_model || m_model->isAutocommitOn();
    if (on)
        showMode(m_autocommitLabel, StatusBarTexts::autocommitOn, QStringLiteral("circle.fill"),
                 QColor());
    else
        showMode(m_autocommitLabel, StatusBarTexts::autocommitOff, QStringLiteral("circle.slash"),
                 AppColor::systemOrange());
}

void StatusBarView::refreshPosition()
{
    // A missing model counts as one line, which keeps the position hidden.
    const int lines = m_model ? m_model->lines() : 1;
    m_position->setText(m_model ? StatusBarTexts::position(lines, m_model->currentLine(), m_model->currentCol())
                                : StatusBarTexts::position(lines, std::nullopt, std::nullopt));
    // A single line needs no position; from two lines on it is shown. The text is set either way,
    // so it is current when the label appears.
    m_position->setVisible(lines >= 2);
}
