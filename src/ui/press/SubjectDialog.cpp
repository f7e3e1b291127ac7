#include "ui/press/SubjectDialog.h"

#include "core/Strings.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QVBoxLayout>

namespace rw {

// A line of the subject lists: a row of the subject table, or the message of a search that
// found nothing to list (row -1).
struct SubjectLine {
    qsizetype row = -1;
    QString message;
};

namespace {

// The lines as list items: their texts, the person's record id (Qt::UserRole) and the table row
// (RowRole); a message line gives its text only.
constexpr int RowRole = Qt::UserRole + 1;

// The lists show no headings: none to look up.
const TextLookup NoHeadings{};

SubjectLines* NewSubjectLines(const SelectionTable& table,
                              std::function<QString(qsizetype row)> text, QObject* parent)
{
    auto* model = new SubjectLines(
        NoHeadings,
        {{"", [text = std::move(text)](
                  const SubjectLine& l) { return l.row < 0 ? l.message : text(l.row); }}},
        parent);
    model->setCellRole(0, Qt::UserRole, [&table](const SubjectLine& l) {
        return l.row < 0 ? QVariant() : QVariant(table.person(l.row).id);
    });
    model->setCellRole(0, RowRole, [](const SubjectLine& l) {
        return l.row < 0 ? QVariant() : QVariant::fromValue(qlonglong(l.row));
    });
    return model;
}

// The lines of the table rows given.
std::vector<SubjectLine> LinesOf(const std::vector<qsizetype>& rows)
{
    std::vector<SubjectLine> lines;
    lines.reserve(rows.size());
    for (qsizetype row : rows)
        lines.push_back({row, {}});
    return lines;
}

// A list of many items: its width is not measured over every item.
QComboBox* LongList(const QString& name, int characters)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(characters);
    if (auto* view = qobject_cast<QListView*>(list->view()))
        view->setUniformItemSizes(true);
    return list;
}

// The surnames as the list shows them: the loader's placeholder for a missing surname
// (" Unknown", whose blank sorts it first) in the interface language.
QStringList ShownSurnames(const QStringList& items, const Translate& tr)
{
    const QString placeholder = QStringLiteral(" Unknown");
    QStringList shown = items;
    for (QString& surname : shown)
        if (surname == placeholder)
            surname = u' ' + tr(placeholder.trimmed());
    return shown;
}

} // namespace

SubjectDialog::SubjectDialog(const SelectionTable& table, const TextOrder& order, FindMemory& find,
                             DesktopServices& desktop, Translate tr, QWidget* parent)
    : QDialog(parent), table_(table), order_(order), find_(find), desktop_(desktop),
      tr_(std::move(tr))
{
    setObjectName(QStringLiteral("RTPSSelector"));
    setWindowTitle(tr_(QStringLiteral("Subject Individual")));
    auto* frame = new QGroupBox(tr_(QStringLiteral("Perform Analysis For...")));
    frame->setObjectName(QStringLiteral("Frame"));
    auto* form = new QFormLayout(frame);
    last_ = LongList(QStringLiteral("LastNameCombo"), 30);
    first_ = LongList(QStringLiteral("FirstNameCombo"), 40);
    surnames_ = new QStringListModel(ShownSurnames(table_.surnameItems(), tr_), this);
    last_->setModel(surnames_);
    // The names are the people's: no caption of the interface language, even where one reads
    // alike.
    MarkRecordData(*last_);
    // The open list is as wide as its longest surname, up to half the screen.
    int widest = 0;
    for (const QString& surname : surnames_->stringList())
        widest = qMax(widest, last_->view()->fontMetrics().horizontalAdvance(surname));
    const int half = screen() ? screen()->availableGeometry().width() / 2 : 512;
    last_->view()->setMinimumWidth(
        qMin(half, widest + 4 * last_->view()->fontMetrics().averageCharWidth()));
    firstNames_ = NewSubjectLines(
        table_, [this](qsizetype row) { return FirstNameItemText(table_.person(row)); }, this);
    first_->setModel(firstNames_);
    auto* lastLabel = new QLabel(tr_(QStringLiteral("&Last Name:")));
    lastLabel->setObjectName(QStringLiteral("Label1(1)"));
    lastLabel->setBuddy(last_);
    auto* firstLabel = new QLabel(tr_(QStringLiteral("&First Name(s):")));
    firstLabel->setObjectName(QStringLiteral("Label1(0)"));
    firstLabel->setBuddy(first_);
    form->addRow(lastLabel, last_);
    form->addRow(firstLabel, first_);
    findButton_ = new QPushButton(tr_(QStringLiteral("F&ind...")));
    findButton_->setObjectName(QStringLiteral("Command"));
    auto* findRow = new QHBoxLayout;
    findRow->addStretch(1);
    findRow->addWidget(findButton_);
    form->addRow(findRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("Command2"));
    recoverButton_ = buttons->addButton(tr_(QStringLiteral("&Recover Configuration")),
                                        QDialogButtonBox::ActionRole);
    recoverButton_->setObjectName(QStringLiteral("Command1"));
    recoverButton_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(last_, &QComboBox::activated, this, &SubjectDialog::fillBySurname);
    connect(findButton_, &QPushButton::clicked, this, &SubjectDialog::findCommand);
    connect(recoverButton_, &QPushButton::clicked, this, &SubjectDialog::recoverCommand);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!table_.isEmpty());
    findButton_->setEnabled(!table_.isEmpty());
}

SubjectDialog::~SubjectDialog() = default;

void SubjectDialog::fillBySurname(int item)
{
    if (item < 0 || item >= table_.surnameItems().size()) {
        firstNames_->setRows({});
        return;
    }
    firstNames_->setRows(LinesOf(table_.rowsOfSurname(table_.surnameItems()[item], order_)));
    first_->setCurrentIndex(firstNames_->rowCount() > 0 ? 0 : -1);
}

void SubjectDialog::selectRow(qsizetype row)
{
    if (row < 0 || row >= table_.count())
        return;
    const int item = table_.surnameItemOfRow(row);
    last_->setCurrentIndex(item);
    fillBySurname(item);
    const std::vector<SubjectLine>& rows = firstNames_->rows();
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [row](const SubjectLine& l) { return l.row == row; });
    first_->setCurrentIndex(at == rows.end() ? (rows.empty() ? -1 : 0) : int(at - rows.begin()));
}

Preselection SubjectDialog::preselect(const QString& subjectId)
{
    const Preselection p = table_.preselect(subjectId);
    selectRow(p.row);
    return p;
}

QString SubjectDialog::chosenId() const
{
    return first_->currentData(Qt::UserRole).toString();
}

void SubjectDialog::setRecovery(const QString& folder, std::function<bool(const QString&)> recover)
{
    recoverFolder_ = folder;
    recover_ = std::move(recover);
    recoverButton_->setVisible(bool(recover_));
}

void SubjectDialog::findCommand()
{
    FindIndividualDialog dialog(table_, find_, tr_, this);
    if (dialog.exec() == QDialog::Accepted)
        selectRow(dialog.chosenRow());
}

void SubjectDialog::recoverCommand()
{
    if (!recover_)
        return;
    FileDialogRequest request;
    request.title = tr_(QStringLiteral("Select Subject Configuration File"));
    request.filter = tr_(QStringLiteral("Configuration Files (*.ini)|*.ini"));
    request.startFolder = recoverFolder_;
    const QString path = desktop_.fileDialog(this, request);
    if (path.isEmpty())
        return;
    const int lastBefore = last_->currentIndex();
    const QVariant rowBefore = first_->currentData(RowRole);
    const std::optional<qsizetype> row = RecoverableSubjectRow(table_, path);
    if (row) {
        selectRow(*row);
        if (recover_(path))
            return;
    }
    last_->setCurrentIndex(lastBefore);
    fillBySurname(lastBefore);
    if (rowBefore.isValid())
        selectRow(qsizetype(rowBefore.toLongLong()));
    desktop_.message(
        this, tr_(QStringLiteral("Could not recover subject individual from configuration file.")),
        tr_(QStringLiteral("Configuration Data Not Loaded")), 0, 64);
}

FindIndividualDialog::FindIndividualDialog(const SelectionTable& table, FindMemory& memory,
                                           Translate tr, QWidget* parent)
    : QDialog(parent), table_(table), memory_(memory), tr_(std::move(tr))
{
    setObjectName(QStringLiteral("RTPSSearch"));
    setWindowTitle(tr_(QStringLiteral("Find Individual")));
    auto* label = new QLabel(tr_(QStringLiteral("&Search for:")));
    label->setObjectName(QStringLiteral("Label1"));
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("Text1"));
    label->setBuddy(text_);
    auto* searchButton = new QPushButton(tr_(QStringLiteral("S&earch")));
    searchButton->setObjectName(QStringLiteral("Command1"));
    searchButton->setAutoDefault(false);
    auto* words = new QGroupBox;
    words->setObjectName(QStringLiteral("Frame1"));
    all_ = new QRadioButton(tr_(QStringLiteral("&All of the above")));
    all_->setObjectName(QStringLiteral("Option1(0)"));
    all_->setChecked(true);
    any_ = new QRadioButton(tr_(QStringLiteral("An&y of the above")));
    any_->setObjectName(QStringLiteral("Option1(1)"));
    auto* wordsRow = new QHBoxLayout(words);
    wordsRow->addWidget(all_);
    wordsRow->addWidget(any_);
    model_ = NewSubjectLines(
        table_, [this](qsizetype row) { return table_.entryText(row); }, this);
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("List1"));
    list_->setModel(model_);
    list_->setUniformItemSizes(true);
    list_->setMinimumWidth(420);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("Command2"));
    select_ = buttons->addButton(tr_(QStringLiteral("Se&lect")), QDialogButtonBox::AcceptRole);
    select_->setObjectName(QStringLiteral("Command3"));
    select_->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(text_, 1);
    top->addWidget(searchButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(words);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);

    connect(searchButton, &QPushButton::clicked, this, &FindIndividualDialog::search);
    text_->installEventFilter(this); // Enter searches
    connect(select_, &QPushButton::clicked, this, &FindIndividualDialog::select);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListView::doubleClicked, this, &FindIndividualDialog::select);
}

FindIndividualDialog::~FindIndividualDialog() = default;

// Enter in the search box searches, and goes no further: left to the dialog, the same key would
// press Select, which the search turns on, and take the first result unseen.
bool FindIndividualDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FindIndividualDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (replayed_)
        return;
    replayed_ = true;
    if (!memory_.LastFindText.isEmpty()) {
        text_->setText(memory_.LastFindText);
        search();
    } else {
        text_->setFocus();
    }
}

void FindIndividualDialog::search()
{
    select_->setEnabled(false);
    const FindOutcome out = FindIndividuals(table_, text_->text(), any_->isChecked());
    memory_.searched(text_->text(), out);
    message_.clear();
    switch (out.kind) {
    case FindOutcome::NothingFound:
        message_ = QStringLiteral("Nothing Found");
        break;
    case FindOutcome::TooMany:
        message_ = QStringLiteral("Too many results (over 10,000)");
        break;
    case FindOutcome::Found:
        break;
    }
    if (!message_.isEmpty()) {
        relabel(tr_);
        return;
    }
    model_->setRows(LinesOf(out.rows));
    list_->setCurrentIndex(model_->index(0, 0));
    select_->setEnabled(true);
    list_->setFocus();
}

void FindIndividualDialog::relabel(const Translation& now)
{
    if (!message_.isEmpty())
        model_->setRows({{-1, now(message_)}});
}

void FindIndividualDialog::select()
{
    if (!select_->isEnabled())
        return;
    const QVariant row = list_->currentIndex().data(RowRole);
    if (!row.isValid())
        return;
    chosen_ = qsizetype(row.toLongLong());
    accept();
}

} // namespace rw
