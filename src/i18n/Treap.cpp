/*
 * Keeps key-value pairs in a treap: a binary search tree by key text in which random priorities,
 * smallest at the root, keep the depth low on average. A key first becomes a CNodeKey, and from
 * then on only its text is compared. Adding and removing hand subtrees by ownership through
 * recursive functions that return the new subtree root and report through keyFound_ whether the
 * key was there. Iterators walk the same nodes through borrowed pointers.
 */
#include "i18n/Treap.h"

#include "core/ProgramError.h"

#include <QDate>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace rw {

// ---- key texts ----

namespace {

// The two fixed texts carry no type letter. "{" sorts after d, l, p and s, so in ascending order
// Null and Error keys come last, and a map holds at most one of each.
const QString NullKeyText = QStringLiteral("{d2214b6e-4644-11da-94ff-00e08161165f}");
const QString ErrorKeyText = QStringLiteral("{f7077052-4644-11da-94ff-00e08161165f}");

bool hasDigit(const QString& text)
{
    for (QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

int digitRuns(QStringView text)
{
    int runs = 0;
    bool inRun = false;
    for (QChar c : text) {
        const bool digit = c.isDigit();
        if (digit && !inRun)
            ++runs;
        inRun = digit;
    }
    return runs;
}

// The number of parts of a date form written in digits: day ("d", "dd"), month ("M", "MM") and
// year; names of days and months, and quoted text, take none.
int numericFields(const QString& form)
{
    int fields = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < form.size();) {
        const QChar c = form.at(i);
        qsizetype run = 1;
        // A run of one letter is one part: "M/d/yy" gives 3, while "dddd, MMMM d, yyyy" gives 2,
        // since four letters stand for a name.
        while (i + run < form.size() && form.at(i + run) == c)
            ++run;
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'y' || ((c == u'd' || c == u'M') && run <= 2)))
            ++fields;
        i += run;
    }
    return fields;
}

// Whether the text could be a date at all: it has as many runs of digits as some form of the
// locale has numeric parts, and one of the marks that separate them. Every date text passes;
// testing this first spares the costly parsing for nearly every other text.
bool mayBeDate(const QString& text, const QLocale& locale)
{
    const int runs = digitRuns(text);
    if (runs == 0)
        return false;
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    const QString longForm = locale.dateFormat(QLocale::LongFormat);
    // Forms with 3 and 2 numeric parts ask for 2 runs, so "5 May" is turned down here. The
    // constant 3 stands for the ISO form.
    if (runs < std::min({numericFields(shortForm), numericFields(longForm), 3}))
        return false;
    const QString marks = shortForm + longForm + u'-';
    for (QChar c : text) {
        if (!c.isLetterOrNumber() && marks.contains(c))
            return true;
    }
    return false;
}

// The locale's date reading: its short and long date forms, with or without a time, and the
// ISO form.
bool readsAsDate(const QString& text, const QLocale& locale)
{
    if (!mayBeDate(text, locale))
        return false;
    const QString trimmed = text.trimmed();
    for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        if (locale.toDate(trimmed, type).isValid() || locale.toDateTime(trimmed, type).isValid())
            return true;
    }
    // The short form with the year in full, as people type it: 1/2/2020 beside M/d/yy.
    QString fullYear = locale.dateFormat(QLocale::ShortFormat);
    // Without this test a form that already has "yyyy" would end up with eight letters.
    if (!fullYear.contains(QStringLiteral("yyyy"))) {
        fullYear.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        if (locale.toDate(trimmed, fullYear).isValid())
            return true;
    }
    return QDate::fromString(trimmed, Qt::ISODate).isValid() ||
           QDateTime::fromString(trimmed, Qt::ISODate).isValid();
}

// The locale's number reading of the whole text.
bool readsAsNumber(const QString& text, const QLocale& locale)
{
    if (!hasDigit(text))
        return false;
    bool ok = false;
    locale.toDouble(text, &ok);
    return ok;
}

[[noreturn]] void refuseKey(const AnyValue& key)
{
    QString message = QStringLiteral("A key of type %1 cannot be used in an ordered map.");
    throw ProgramError(UnsupportedKeyError, message.replace(QStringLiteral("%1"), key.kindName()));
}

} // namespace

// The letter in front keeps the kinds in separate groups. Text that reads as a number joins the
// numbers, so text "5" gives "l5" and equals a number whose text form is "5". Within a group the
// order is that of characters, not of size: "l10" comes before "l9".
QString CNodeKey::asString(const AnyValue& key, const QLocale& locale)
{
    using Kind = AnyValue::Kind;
    switch (key.kind()) {
    case Kind::Object:
        return u'p' + QString::number(reinterpret_cast<qintptr>(key.toObject().get()));
    case Kind::Date:
        return u'd' + key.textForm(locale);
    case Kind::Text: {
        const QString text = key.toText();
        // Dates are tried first, so a text that reads as both becomes a date key. The text is kept
        // as passed: " 1/2/2020" and "1/2/2020" are different keys.
        if (readsAsDate(text, locale))
            return u'd' + text;
        if (readsAsNumber(text, locale))
            return u'l' + text;
        return u's' + text;
    }
    case Kind::Empty:
    case Kind::Boolean:
        return u'l' + key.textForm(locale);
    case Kind::Null:
        return NullKeyText;
    case Kind::Error:
        return ErrorKeyText;
    case Kind::Array:
    case Kind::Record:
        refuseKey(key);
    default:
        if (key.isNumeric())
            return u'l' + key.textForm(locale);
        refuseKey(key);
    }
}

CNodeKey::CNodeKey(const AnyValue& key, const QLocale& locale)
    : key_(key), text_(asString(key, locale))
{
}

int CNodeKey::compareTo(const CNodeKey& other) const
{
    const int c = QString::compare(text_, other.text_, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---- random source ----

CRandom::CRandom()
    : CRandom(std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()))
{
}

CRandom::CRandom(std::uint32_t seed) : generator_(seed) {}

float CRandom::NextSingle()
{
    // 24 random bits make every float of [0, 1) on the grid of 2^-24 equally likely.
    return float(generator_() >> 8) * (1.0f / 16777216.0f);
}

qint32 CRandom::NextLong()
{
    // The product is taken in double because float would round the factor up to 2147483648. The
    // largest NextSingle, 1 - 2^-24, gives 2147483519, so the result fits and is not negative.
    return qint32(std::lround(double(NextSingle()) * 2147483647.0));
}

float CRandom::NextSingleInInterval(float from, float upTo)
{
    const float r = from + (upTo - from) * NextSingle();
    // A span wider than a float can hold, such as -3e38 to 3e38, makes r infinite or not a number;
    // the answer is then 0.
    return std::isfinite(r) ? r : 0.0f;
}

// ---- iterators ----

CNodeIterator::CNodeIterator(const CTreeNode* start, bool ascending) : ascending_(ascending)
{
    descend(start);
}

const CTreeNode* CNodeIterator::near(const CTreeNode* node) const
{
    return ascending_ ? node->Left() : node->Right();
}

const CTreeNode* CNodeIterator::far(const CTreeNode* node) const
{
    return ascending_ ? node->Right() : node->Left();
}

void CNodeIterator::descend(const CTreeNode* node)
{
    for (; node; node = near(node))
        stack_.push(node);
}

// Returns the next node, or null after the last, and readies the stack for the following call. An
// ascending walk of root B with children A and C starts with B, A on the stack. A is popped; B is
// returned but stays while C is pushed; C is popped, and B goes with it.
const CTreeNode* CNodeIterator::getItem()
{
    const CTreeNode* current = nullptr;
    stack_.peek(&current);
    if (!current)
        return nullptr;
    if (far(current)) {
        descend(far(current)); // current stays beneath its far subtree
    } else {
        const CTreeNode* popped = nullptr;
        stack_.pop(&popped);
        const CTreeNode* top = nullptr;
        stack_.peek(&top);
        // A node whose far child has just been popped was returned earlier; left on the stack, it
        // would be returned again.
        while (top && far(top) == popped) {
            stack_.pop(&popped);
            top = nullptr;
            stack_.peek(&top);
        }
    }
    return current;
}

void CNodePartIterator::getItem(AnyValue& out)
{
    if (const CTreeNode* node = nodes_.getItem())
        out = part_(*node);
}

CKeyIterator::CKeyIterator(const CTreeNode* start, bool ascending)
    : CNodePartIterator(start, ascending, [](const CTreeNode& node) -> const AnyValue& {
          return node.Key().getKey();
      })
{
}

CValueIterator::CValueIterator(const CTreeNode* start, bool ascending)
    : CNodePartIterator(start, ascending,
                        [](const CTreeNode& node) -> const AnyValue& { return node.Value(); })
{
}

// ---- the map ----

CTreap::CTreap(const QLocale& locale, std::optional<std::uint32_t> seed)
    : locale_(locale), random_(seed ? CRandom(*seed) : CRandom())
{
}

CTreap::~CTreap()
{
    // Calls dropAll rather than clear, so that no listener is called from a map being destroyed.
    dropAll();
}

qint32 CTreap::priorityOf(const NodePtr& node)
{
    return node ? node->priority_ : NullNodePriority;
}

// Needs a right child, which becomes the root of the subtree with n on its left. Its former left
// subtree, whose keys lie between the two, moves under n, so the key order is kept. The caller
// must store the result, which owns the subtree.
CTreap::NodePtr CTreap::rotateLeft(NodePtr n)
{
    NodePtr r = std::move(n->right_);
    n->right_ = std::move(r->left_);
    r->left_ = std::move(n);
    return r;
}

CTreap::NodePtr CTreap::rotateRight(NodePtr n)
{
    NodePtr l = std::move(n->left_);
    n->left_ = std::move(l->right_);
    l->right_ = std::move(n);
    return l;
}

// Sinks n below its child of smaller priority until it has at most one child, then replaces it
// by that child.
CTreap::NodePtr CTreap::deleteRoot(NodePtr n)
{
    // A node without children ends here too and yields null.
    if (!n->left_)
        return std::move(n->right_);
    if (!n->right_)
        return std::move(n->left_);
    // The child of smaller priority must come up: with 3 on the left and 7 on the right, 3 may
    // stand above 7 but not the reverse. n then sits on the other side, where the sinking goes on.
    if (n->left_->priority_ < n->right_->priority_) {
        NodePtr m = rotateRight(std::move(n));
        m->right_ = deleteRoot(std::move(m->right_));
        return m;
    }
    NodePtr m = rotateLeft(std::move(n));
    m->left_ = deleteRoot(std::move(m->left_));
    return m;
}

// Hangs fresh at the empty place its key leads to, then repairs the priorities on the way back up.
// A new node of priority 10 below ancestors 5 and 40 is rotated over 40 and stops under 5.
CTreap::NodePtr CTreap::insertNode(NodePtr fresh, NodePtr t)
{
    if (!t)
        return fresh;
    const int c = fresh->key_.compareTo(t->key_);
    if (c < 0) {
        t->left_ = insertNode(std::move(fresh), std::move(t->left_));
        if (priorityOf(t->left_) < t->priority_)
            return rotateRight(std::move(t));
    } else if (c > 0) {
        t->right_ = insertNode(std::move(fresh), std::move(t->right_));
        if (priorityOf(t->right_) < t->priority_)
            return rotateLeft(std::move(t));
    } else {
        keyFound_ = true; // the new node is dropped; the old value stays
    }
    return t;
}

CTreap::NodePtr CTreap::removeNode(const CNodeKey& key, NodePtr t)
{
    if (!t)
        return t;
    const int c = key.compareTo(t->key_);
    if (c < 0) {
        t->left_ = removeNode(key, std::move(t->left_));
    } else if (c > 0) {
        t->right_ = removeNode(key, std::move(t->right_));
    } else {
        keyFound_ = true;
        return deleteRoot(std::move(t));
    }
    return t;
}

const CTreeNode* CTreap::find(const CNodeKey& key) const
{
    const CTreeNode* node = root_.get();
    while (node) {
        const int c = key.compareTo(node->Key());
        if (c == 0)
            return node;
        node = c < 0 ? node->Left() : node->Right();
    }
    return nullptr;
}

bool CTreap::add(const AnyValue& key, const AnyValue& value)
{
    // Built before root_ is moved from, so a key that is refused leaves the tree whole.
    auto fresh = std::make_unique<CTreeNode>(makeNodeKey(key), value, random_.NextLong());
    keyFound_ = false;
    root_ = insertNode(std::move(fresh), std::move(root_));
    if (!keyFound_) {
        ++count_;
        if (raiseAddEvents_ && listener_)
            listener_->itemAdded(*this, key, value);
    }
    return !keyFound_;
}

void CTreap::remove(const AnyValue& key)
{
    keyFound_ = false;
    const CNodeKey searchKey = makeNodeKey(key);
    root_ = removeNode(searchKey, std::move(root_));
    if (!keyFound_)
        return;
    --count_;
    // becameEmpty depends on the same flag, so setValue on the only entry does not report an empty
    // map between its two steps.
    if (raiseRemoveEvents_ && listener_) {
        listener_->itemRemoved(*this, key);
        if (IsEmpty())
            listener_->becameEmpty(*this);
    }
}

void CTreap::dropAll()
{
    // Take the tree apart without recursion, so no depth can overflow the stack.
    std::vector<NodePtr> pending;
    if (root_)
        pending.push_back(std::move(root_));
    while (!pending.empty()) {
        NodePtr node = std::move(pending.back());
        pending.pop_back();
        if (node->left_)
            pending.push_back(std::move(node->left_));
        if (node->right_)
            pending.push_back(std::move(node->right_));
    }
    count_ = 0;
}

void CTreap::clear()
{
    // Tells the listener once, with no itemRemoved for the single entries, even when the map was
    // already empty.
    dropAll();
    if (listener_)
        listener_->becameEmpty(*this);
}

// Silences the add and remove events for the remove-then-add of setValue and changeKey, and
// lets them speak again however the operation ends.
class CTreap::QuietEdit {
public:
    explicit QuietEdit(CTreap& map) : map_(map)
    {
        map_.raiseAddEvents_ = map_.raiseRemoveEvents_ = false;
    }
    // Sets both flags to true, not to their earlier values, so the first of two overlapping edits
    // to end would lift the silence for both.
    ~QuietEdit() { map_.raiseAddEvents_ = map_.raiseRemoveEvents_ = true; }
    QuietEdit(const QuietEdit&) = delete;
    QuietEdit& operator=(const QuietEdit&) = delete;

private:
    CTreap& map_;
};

bool CTreap::getValue(const AnyValue& key, AnyValue& out) const
{
    if (const CTreeNode* node = find(makeNodeKey(key))) {
        out = node->Value();
        return true;
    }
    return false;
}

bool CTreap::exists(const AnyValue& key) const
{
    return find(makeNodeKey(key)) != nullptr;
}

bool CTreap::setValue(const AnyValue& key, const AnyValue& value)
{
    // A missing key is refused rather than added. For a present one the node is replaced, so it
    // gets a new priority and the key as passed here.
    if (!exists(key))
        return false;
    const QuietEdit quiet(*this);
    remove(key);
    const bool added = add(key, value);
    if (added && listener_)
        listener_->valueChanged(*this, key, value);
    return added;
}

bool CTreap::changeKey(const AnyValue& oldKey, const AnyValue& newKey)
{
    // The value is taken out first, because remove destroys the node that holds it.
    AnyValue value;
    if (!getValue(oldKey, value))
        return false;
    makeNodeKey(newKey); // a new key without key text fails before anything changes
    const QuietEdit quiet(*this);
    remove(oldKey);
    const bool added = add(newKey, value);
    if (listener_)
        listener_->keyChanged(*this, oldKey, newKey);
    return added;
}

// The iterator borrows the nodes, so the map must stay alive and unchanged until the walk is over.
std::unique_ptr<IIterator> CTreap::Keys(bool ascending) const
{
    return std::make_unique<CKeyIterator>(root_.get(), ascending);
}

std::unique_ptr<IIterator> CTreap::Values(bool ascending) const
{
    return std::make_unique<CValueIterator>(root_.get(), ascending);
}

} // namespace rw
