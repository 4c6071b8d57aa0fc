/*
 * Prints a contra-recibo in three copies and, during the first, creates or rewrites its row in
 * ZEP.CONTRAR1. Four static members hold the titles, cursor names and layouts that differ; the
 * entry points at the end pick one, pack their arguments into a request and run one
 * ContraReciboRun. Its Execute reads the documents once per copy, drawing and adding up as it
 * goes, so the row gets the totals just printed. Everything is written in one transaction, closed
 * after the last page; what kept the row from being written is held in lastKept() and shapes the
 * final message.
 */
#include "single_window/contra_recibos/ContraReciboPrint.h"

#include "common/amount/RCHMONTO_MOD.h"
#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"
#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "common/lookups/PZEPAREAS_MOD.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace single_window {

namespace {

// One value for the whole program, changed through the returned reference, so it outlives the run
// that set it. None means only that nothing kept the record: it is also the value after a print
// given up at the output prompt.
RecordKept& lastKept()
{
    static RecordKept kept = RecordKept::None;
    return kept;
}

// ------------------------------------------------------------------ members

ContraReciboLayout cfdiLayout()
{
    // A box is left, top, right, bottom, counted from the top of its own section: the logo {34,
    // 26, 295, 117} is 261 wide and 91 high. A rule is x, top, bottom.
    ContraReciboLayout l;
    l.lineHeight = 15;
    l.logoSetting = u"OrganisationLogoFile"_s;
    l.logo = {34, 26, 295, 117};
    l.town = {33, 133, 172, 147};
    l.postalCode = {280, 136, 314, 150};
    l.address = {36, 116, 385, 130};
    l.date = {661, 38, 730, 52};
    l.number = {689, 13, 730, 27};
    l.dueDate = {661, 62, 730, 76};
    l.retainedLabelB = {616, 28, 697, 39};
    l.depositHeight = 22;
    l.depositTotal = {127, 6, 196, 17};
    l.depositLabel = {4, 4, 153, 17};   // 12.8 units high at its font
    l.totalsHeight = 32;
    l.totalsBox = {0, 5, 782, 27};
    l.totalsRules = {{313, 6, 27}, {390, 5, 27}, {448, 5, 27}, {502, 5, 27},
                     {554, 5, 27}, {608, 5, 27}, {659, 5, 27}, {703, 5, 27}};
    l.totalsLabel = {225, 9, 280, 21};
    // Eight boxes in the order of the amounts in totals(): gross, VAT, IEPS, TUA, hotel, retained
    // VAT, retained ISR, net. The two lists are matched by index, so they have to change together.
    l.totalsAmounts = {{317, 10, 386, 21}, {391, 10, 444, 23}, {450, 9, 499, 23}, {504, 9, 552, 22},
                       {556, 10, 604, 24}, {608, 9, 655, 23}, {658, 9, 702, 23}, {708, 10, 777, 21}};
    l.secondColumn = 524;
    l.signatureLine = {549, 136, 750, 136};
    l.areaKey = {629, 31, 663, 45};
    l.areaName = {525, 52, 779, 68};
    l.signatoryName = {259, 123, 520, 139};
    l.signatoryPost = {258, 143, 519, 159};
    l.nameAndSignature = {600, 144, 708, 156};
    l.received = {632, 2, 675, 14};
    l.areaKeyLabel = {547, 16, 746, 28};
    l.ofTheExpense = {549, 33, 619, 45};
    l.treasury = {347, 7, 418, 19};
    return l;
}

// What the members for documents captured by hand change in the CFDI layout.
ContraReciboLayout manualLayout()
{
    // Starts from a copy of the CFDI layout: whatever is not set below, such as the logo setting,
    // follows a change made there.
    ContraReciboLayout l = cfdiLayout();
    l.lineHeight = 16;
    l.logo = {34, 6, 295, 97};
    l.headerBold = true;
    l.town = {33, 133, 172, 148};
    l.postalCode = {280, 136, 314, 151};
    l.address = {36, 116, 385, 131};
    l.date = {661, 38, 730, 53};
    l.number = {689, 13, 730, 28};
    l.dueDate = {661, 62, 730, 77};
    l.retainedLabelB = {614, 26, 695, 37};
    l.splitFolioLabel = true;
    l.depositHeight = 24;
    l.depositTotal = {155, 6, 224, 17};
    l.depositLabel = {3, 5, 152, 18};
    l.totalsHeight = 40;
    l.totalsBox = {0, 17, 782, 39};
    l.totalsRules = {{313, 17, 38}, {390, 17, 39}, {448, 17, 39}, {502, 17, 39},
                     {554, 17, 39}, {608, 17, 39}, {659, 17, 39}, {703, 17, 39}};
    l.totalsLabel = {225, 21, 280, 33};
    l.totalsAmounts = {{317, 22, 386, 33}, {391, 22, 444, 35}, {450, 21, 499, 35}, {504, 21, 552, 34},
                       {556, 22, 604, 36}, {608, 21, 655, 35}, {657, 21, 701, 35}, {708, 22, 777, 33}};
    l.signaturesBold = true;
    return l;
}

} // namespace

const ContraReciboMember& CfdiOrganisationMember()
{
    // Built once, at the first call, and kept until the program ends. The run holds references to
    // the member and its layout, which this lifetime makes possible.
    static const ContraReciboMember m = [] {
        ContraReciboMember m;
        m.object = u"PVUCRECIBOCFD2A"_s;
        m.title = u"Impresion del Contra Recibo CFDI"_s;
        m.unitCursor = u"P01752"_s;
        m.supplierCursor = u"P01753"_s;
        m.documentsCursor = u"P01754"_s;
        m.createCursor = u"P01755"_s;
        m.readCursor = u"P01756"_s;
        m.rewriteCursor = u"P01757"_s;
        m.layout = cfdiLayout();
        return m;
    }();
    return m;
}

const ContraReciboMember& CfdiParentAgencyMember()
{
    static const ContraReciboMember m = [] {
        ContraReciboMember m;
        m.object = u"PVUCRECIBOKANDROSE"_s;
        m.title = u"VUcrecibo Kandrose"_s;
        m.unitCursor = u"P02282"_s;
        m.supplierCursor = u"P02283"_s;
        m.documentsCursor = u"P02284"_s;
        m.createCursor = u"P02285"_s;
        m.readCursor = u"P02286"_s;
        m.rewriteCursor = u"P02287"_s;
        // The CFDI layout is copied into m.layout first and l then refers to that copy, so the
        // lines below change the member itself and not cfdiLayout's result. The two manual members
        // use the same form.
        ContraReciboLayout& l = m.layout = cfdiLayout();
        l.logoSetting = u"ParentAgencyLogoFile"_s;
        l.logo = {31, 7, 371, 83};
        l.secondColumn = 517;
        l.signatureLine = {551, 136, 752, 136};
        l.areaKey = {610, 34, 644, 48};
        l.areaName = {519, 52, 780, 68};
        l.signatoryName = {259, 123, 514, 139};
        l.signatoryPost = {258, 143, 513, 159};
        l.nameAndSignature = {596, 144, 704, 156};
        l.received = {624, 5, 667, 17};
        l.areaKeyLabel = {526, 19, 725, 31};
        l.ofTheExpense = {526, 35, 596, 47};
        l.treasury = {338, 7, 409, 19};
        return m;
    }();
    return m;
}

const ContraReciboMember& ManualOrganisationMember()
{
    static const ContraReciboMember m = [] {
        ContraReciboMember m;
        m.object = u"PVUCRECIBONVO"_s;
        m.title = u"VUcrecibo Nvo"_s;
        m.manual = true;
        // No area lookup for this member: areaName_ stays empty, so the second copy's caption is
        // just "COPIA  ", and showsAreaName below leaves the name out of the signatures too.
        m.readsArea = false;
        // Only the manual members name this cursor, because only they write the documents' dates.
        m.datesCursor = u"P01762"_s;
        m.unitCursor = u"P01763"_s;
        m.supplierCursor = u"P01764"_s;
        m.documentsCursor = u"P01765"_s;
        m.createCursor = u"P01767"_s;
        m.readCursor = u"P01768"_s;
        m.rewriteCursor = u"P01769"_s;
        ContraReciboLayout& l = m.layout = manualLayout();
        l.secondColumn = 520;
        l.signatureLine = {544, 136, 745, 136};
        l.areaKey = {638, 38, 672, 53};
        l.showsAreaName = false;
        l.signatoryName = {259, 123, 515, 139};
        l.signatoryPost = {258, 143, 514, 159};
        l.nameAndSignature = {599, 144, 707, 156};
        l.received = {619, 9, 662, 21};
        l.areaKeyLabel = {552, 23, 751, 35};
        l.ofTheExpense = {554, 40, 624, 52};
        l.treasury = {341, 11, 412, 23};
        return m;
    }();
    return m;
}

const ContraReciboMember& ManualParentAgencyMember()
{
    static const ContraReciboMember m = [] {
        ContraReciboMember m;
        m.object = u"PVUCRECIBONVOKAN"_s;
        m.title = u"Contra Recibo Kandrose"_s;
        m.manual = true;
        m.datesCursor = u"P02232"_s;
        m.unitCursor = u"P02233"_s;
        m.supplierCursor = u"P02234"_s;
        m.documentsCursor = u"P02235"_s;
        m.createCursor = u"P02237"_s;
        m.readCursor = u"P02238"_s;
        m.rewriteCursor = u"P02239"_s;
        ContraReciboLayout& l = m.layout = manualLayout();
        l.logoSetting = u"ParentAgencyLogoFile"_s;
        l.logo = {37, 11, 359, 81};
        l.secondColumn = 518;
        l.signatureLine = {551, 136, 752, 136};
        l.areaKey = {603, 32, 637, 47};
        l.areaName = {521, 51, 779, 67};
        l.signatoryName = {259, 123, 510, 139};
        l.signatoryPost = {258, 143, 511, 159};
        l.nameAndSignature = {598, 144, 706, 156};
        l.received = {613, 3, 656, 15};
        l.areaKeyLabel = {527, 19, 726, 31};
        l.ofTheExpense = {527, 34, 597, 46};
        l.treasury = {335, 5, 406, 17};
        return m;
    }();
    return m;
}

// Read it before the next print, which sets the value back to None as its first step.
RecordKept LastRecordKept()
{
    return lastKept();
}

namespace {

// ------------------------------------------------------------------ headings

struct Label {
    QString text;
    CrBox box;
};

// The provider line and column headings: form A for documents of type 2,
// form B for the others.
struct HeadingForm {
    // Both the room asked of the page before drawing and the distance the position moves
    // afterwards.
    int height = 0;
    bool providerBox = false;
    CrBox rfc, supplierNumber, supplierName, box;
    QList<CrRule> rules;
    CrRule split;          // retained VAT | retained ISR
    CrBox underRetained;   // the line under "Impto. Retenido" (a horizontal rule)
    Label folio, conceptLabel;
    QList<Label> labels;   // Verdana 7 bold
};

HeadingForm formA()
{
    HeadingForm f;
    f.height = 65;
    f.providerBox = true;
    f.rfc = {6, 7, 70, 20};
    f.supplierNumber = {93, 7, 128, 20};
    f.supplierName = {146, 7, 545, 20};
    f.box = {0, 29, 782, 63};
    f.rules = {{85, 30, 63}, {313, 30, 64}, {390, 29, 63}, {448, 29, 63},
               {501, 30, 63}, {553, 30, 63}, {610, 30, 62}, {703, 30, 63}};
    // The split starts at 47, just under the horizontal line at 46, so that "Impto. Retenido"
    // stands over both columns, from 610 to 703, and only the lower half is divided. Form B does
    // the same with 42 and 41.
    f.split = {659, 47, 62};
    f.underRetained = {610, 46, 703, 46};
    f.folio = {u"Folio"_s, {25, 32, 56, 44}};
    f.conceptLabel = {u"Concepto"_s, {184, 34, 257, 49}};
    f.labels = {{u"Importe"_s, {335, 31, 375, 42}},        {u"Bruto"_s, {340, 44, 367, 55}},
                {u"I.V.A."_s, {402, 37, 430, 48}},         {u"I.E.P.S."_s, {457, 37, 492, 48}},
                {u"TUA"_s, {516, 35, 536, 46}},            {u"YR"_s, {520, 46, 533, 57}},
                {u"Retensión"_s, {556, 39, 605, 50}},      {u"Impto. Retenido"_s, {611, 33, 692, 44}},
                {u"I.V.A."_s, {615, 48, 643, 59}},         {u"I.S.R."_s, {668, 48, 694, 59}},
                {u"Importe"_s, {719, 33, 759, 44}},        {u"Neto"_s, {725, 46, 748, 57}}};
    return f;
}

// Takes the layout for one box only, the "Impto. Retenido" label, which the CFDI and manual
// members place differently. Form A needs nothing from it.
HeadingForm formB(const ContraReciboLayout& layout)
{
    HeadingForm f;
    f.height = 59;
    f.rfc = {7, 7, 71, 20};
    f.supplierNumber = {97, 7, 132, 20};
    f.supplierName = {143, 7, 542, 20};
    f.box = {0, 24, 782, 58};
    f.rules = {{72, 24, 58}, {314, 24, 57}, {389, 24, 57}, {450, 26, 58},
               {502, 26, 57}, {554, 25, 58}, {608, 25, 58}, {703, 24, 58}};
    f.split = {660, 42, 57};
    f.underRetained = {609, 41, 699, 41};
    f.folio = {u"Folio"_s, {11, 38, 42, 50}};
    f.conceptLabel = {u"Concepto"_s, {161, 34, 234, 49}};
    f.labels = {{u"Importe"_s, {332, 31, 372, 42}},        {u"Bruto"_s, {338, 44, 365, 55}},
                {u"I.V.A."_s, {409, 35, 437, 46}},         {u"I.E.P.S."_s, {458, 36, 493, 47}},
                {u"TUA"_s, {515, 29, 535, 40}},            {u"YR"_s, {519, 41, 532, 52}},
                {u"Retensión"_s, {556, 36, 605, 47}},      {u"Impto. Retenido"_s, layout.retainedLabelB},
                {u"I.V.A."_s, {619, 44, 647, 55}},         {u"I.S.R."_s, {670, 44, 696, 55}},
                {u"Importe"_s, {721, 29, 761, 40}},        {u"Neto"_s, {728, 40, 751, 51}}};
    return f;
}

// In these pictures the part after the semicolon is for negative amounts. In kBig it gives up one
// digit place to the minus sign: nine whole digits for a positive amount, eight for a negative
// one.
const QString kBig = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPlain = u"########0.00;-#######0.00"_s;
const QString kSmall = u"#,###,##0.00;-####,##0.00"_s;
const QString kNumber = u"#####0;-####0"_s;
const QString kDate = u"dd/mm/yyyy"_s;
// The two trailing blanks keep the word apart from the area name that Execute puts after it.
const QString kCaptionArea = u"COPIA  "_s;

// ------------------------------------------------------------------ the run

struct Document {
    // One row of ZEP.FFACTURAS1, filled afresh for every fetch; both dates are cut to the day.
    QString number, concepto, fiscalFolio;
    short type = 0;
    std::int32_t area = 0;
    short contraReciboType = 0, guarantee = 0;
    qv::Date date, due;
    qv::Currency gross, vat, ieps, tua, hotel, retainedVat, retainedIsr, deposit, total;
};

// Sums over the documents of one copy. The net is not a column of its own: it adds each document's
// total less its deposit.
struct Totals {
    qv::Currency gross, vat, ieps, tua, hotel, retainedVat, retainedIsr, deposit, net;
};

// What the record holds of an existing contra-recibo.
struct Existing {
    // Also set when the row is held by another program or could not be read, so that neither case
    // is taken for a new number and inserted.
    bool found = false;
    bool locked = false;
    bool rewritable = false;
    RecordKept kept = RecordKept::None;   // why it may not be rewritten
    QString held;                         // what holds it for payment ("" nothing)
    qv::Date date, due;
    // What the row holds now. The rewrite puts back whichever of the two the document type does
    // not fill.
    qv::Currency tua, retention;
};

// Trims both sides, so an RFC stored with padding still matches the one asked for. The column goes
// into the SQL as text, which is why callers pass a constant name; the value itself stays a bound
// parameter. The contra-recibo's own row is matched without trimming.
QString trimmedRfcCondition(const QString& column)
{
    return u"RTRIM(LTRIM(%1)) = RTRIM(LTRIM(?))"_s.arg(column);
}

// The state of a single print: one object is made per call and Execute is run on it once. Totals
// are emptied between copies, while the area, type, due date and guarantee carry over from one
// copy to the next.
class ContraReciboRun {
public:
    ContraReciboRun(const ContraReciboMember& m, const ContraReciboRequest& r)
        : m_(m), l_(m.layout), r_(r), run_(m.layout.lineHeight, {.pageRule = qv::report::PageRule::LongUnits})
    {
    }

    void Execute();

private:
    // drawing
    void font(const QString& name, int size, bool bold, bool grey = false);
    // y is where the section starts on the page and is added to the box's offsets. The header
    // passes 0, being drawn at the top.
    void text(const QString& t, const CrBox& b, int y, int align);
    void rect(const CrBox& b, int y);
    void rule(const CrRule& r, int y);
    void check(int height);
    int header();
    void footer(int at);
    void headings(short type);
    void line(const Document& d);
    void deposit();
    void totals();
    void words();
    void signatures();

    // data
    void readUnit();
    void readSupplier();
    Existing readExisting();
    int writeDates();
    void record();
    // A write of the record or of its documents that did not go in: why the
    // record is kept, and what another program holds.
    void writeFailed(int status, const QString& held);
    void rewritableRow(bool open, Existing& e);

    const ContraReciboMember& m_;
    const ContraReciboLayout& l_;
    // A copy, not a reference: for a manual contra-recibo that may no longer change, Execute
    // replaces the requested dates in it with the recorded ones.
    ContraReciboRequest r_;
    qv::report::ReportRun run_;

    QString town_, address_;
    std::int32_t postalCode_ = 0;
    std::int32_t supplierNumber_ = 0;
    QString supplierName_;
    // In the CFDI members due_ is the due date of the last document read and latest_ the newest
    // document date, which is stored as the reception date.
    qv::Date today_, due_, latest_, headerDate_, headerDue_;
    // Set for the manual members, whose header shows headerDue_. Otherwise the header shows due_,
    // which changes while the documents are read.
    bool fixedHeaderDates_ = false;
    // These and area_ come from the documents, each one overwriting the value before it; the
    // guarantee is overwritten only by a value above 0.
    short type_ = 0, contraReciboType_ = 0, guarantee_ = 0;
    std::int32_t area_ = 0;
    QString guaranteeLabel_, caption_, areaName_;
    QString held_;         // what holds the record for payment, when it kept it
    QString lockedWhat_;   // what another program holds, when it kept it
    QString failedCause_;  // why the write or commit that failed was refused, as it was told then
    Totals t_;
};

void ContraReciboRun::font(const QString& name, int size, bool bold, bool grey)
{
    QVRView::Instance().QVAttris(name, size, bold ? 1 : 0, 0, 0, 0, 1, 0, 0, 0, grey ? 1 : 0, 240, 240, 240);
}

void ContraReciboRun::text(const QString& t, const CrBox& b, int y, int align)
{
    run_.Text(t, b.l, y + b.t, b.r, y + b.b, align);
}

void ContraReciboRun::rect(const CrBox& b, int y)
{
    QVRView::Instance().QvDrawRect(b.l, y + b.t, b.r, y + b.b, 1, 0, 0, 0, 0, 255, 255, 255);
}

// Vertical only, with the same x at both ends. Horizontal lines go straight to run_.Rule.
void ContraReciboRun::rule(const CrRule& r, int y)
{
    run_.Rule(r.x, y + r.t, r.x, y + r.b);
}

// The page check before a section: a section that does not fit closes the
// page with its footer (at the page lines plus 1, or where a forced break
// left the position) and starts the next one with the header.
void ContraReciboRun::check(int height)
{
    // An exact fit stays on the page: with 1000 page lines, a section of 52 fits at position 948
    // and breaks at 949.
    if (run_.line() + height <= run_.pageLines())
        return;
    // Before the first page there is nothing to close. The footer has to come before PageCheck,
    // which moves on to the next page.
    if (run_.pages() > 0)
        footer(run_.line() < run_.pageLines() ? run_.pageLines() + 1 : run_.line());
    run_.PageCheck(height);
}

// Called back by the report run for each new page, not by the sections themselves. It draws from
// the top of the page and returns 180, the height it takes up.
int ContraReciboRun::header()
{
    rect({551, 9, 761, 82}, 0);
    run_.Rule(653, 10, 653, 82);
    run_.Rule(551, 33, 761, 33);
    run_.Logo(l_.logoSetting, l_.logo.l, l_.logo.t, l_.logo.r, l_.logo.b);
    run_.Rule(552, 58, 761, 58);
    const bool bold = l_.headerBold;
    font(u"Courier New"_s, 9, bold);
    text(town_, l_.town, 0, 256);
    text(qv_stdfu_mod::FormatNumber(int(postalCode_), u"####0;-###0"_s), l_.postalCode, 0, 258);
    text(address_.toUpper(), l_.address, 0, 256);
    font(u"Courier New"_s, 9, false);
    text(u"C.P."_s, {242, 136, 269, 150}, 0, 256);
    font(u"Courier New"_s, 9, bold);
    text(qvdtfun_mod::FormatDate(headerDate_, kDate), l_.date, 0, 258);
    text(qv_stdfu_mod::FormatNumber(int(r_.number), kNumber), l_.number, 0, 258);
    // due_ is read at the moment the page starts. Execute therefore stores a document's due date
    // before it draws the headings that may open the page.
    text(qvdtfun_mod::FormatDate(fixedHeaderDates_ ? headerDue_ : due_, kDate), l_.dueDate, 0, 257);
    font(u"MS Sans Serif"_s, 8, true);
    text(u"No. CR."_s, {561, 13, 606, 25}, 0, 256);
    text(u"Fecha"_s, {561, 39, 596, 51}, 0, 256);
    text(u"RECIBIMOS LOS SIGUIENTES DOCUMENTOS A REVISION DE:"_s, {255, 160, 621, 172}, 0, 256);
    text(u"Vencimiento"_s, {561, 63, 630, 75}, 0, 256);
    font(u"MS Sans Serif"_s, 10, true);
    text(u"CONTRA - RECIBO"_s, {375, 140, 507, 155}, 0, 256);
    return 180;
}

// Prints the caption that stands when the page is closed, which can be as late as the first
// section of the next copy.
void ContraReciboRun::footer(int at)
{
    font(u"Arial"_s, 9, true);
    text(caption_, {50, 50, 199, 64}, at, 256);
    font(u"Arial Narrow"_s, 8, true);
    text(u"NOTA: EL ORIGINAL DEL CONTRARECIBO ES EL ÚNICO DOCUMENTO VÁLIDO PARA ENTREGA DE CHEQUES"_s,
         {149, 12, 654, 26}, at, 256);
    font(u"Arial Narrow"_s, 10, true);
    text(u"SOPORTE  DOCUMENTAL"_s, {321, 36, 454, 51}, at, 256);
}

void ContraReciboRun::headings(short type)
{
    // The type passed in picks the form for the whole block, so documents of another type further
    // down are printed under the same headings.
    const HeadingForm f = type == 2 ? formA() : formB(l_);
    check(f.height);
    // Read after the check, because a page break moves the position. The other sections keep the
    // same order.
    const int y = run_.line();
    if (f.providerBox)
        rect({0, 0, 783, 29}, y);
    font(u"Arial"_s, 8, true);
    text(r_.supplierRfc.toUpper(), f.rfc, y, 256);
    text(qv_stdfu_mod::FormatNumber(int(supplierNumber_), kNumber), f.supplierNumber, y, 258);
    text(supplierName_.toUpper(), f.supplierName, y, 256);
    rect(f.box, y);
    for (const CrRule& r : f.rules)
        rule(r, y);
    rule(f.split, y);
    run_.Rule(f.underRetained.l, y + f.underRetained.t, f.underRetained.r, y + f.underRetained.b);
    font(u"Verdana"_s, 8, true, true);
    text(f.folio.text, f.folio.box, y, 256);
    font(u"Verdana"_s, 8, true);
    text(f.conceptLabel.text, f.conceptLabel.box, y, 0);
    font(u"Verdana"_s, 7, true);
    for (const Label& label : f.labels)
        text(label.text, label.box, y, 256);
    run_.setLine(y + f.height);
}

// Each document takes 52 units whatever its texts hold: the boxes are fixed and the position moves
// by the same height that was checked.
void ContraReciboRun::line(const Document& d)
{
    check(52);
    const int y = run_.line();
    rect({0, 1, 782, 51}, y);
    for (const CrRule& r : {CrRule{71, 1, 49}, CrRule{314, 1, 49}, CrRule{389, 2, 50}, CrRule{450, 2, 51},
                            CrRule{502, 1, 49}, CrRule{554, 1, 49}, CrRule{608, 2, 50}, CrRule{660, 2, 50},
                            CrRule{703, 3, 51}})
        rule(r, y);
    font(u"Arial"_s, 7, false);
    text(d.number.toUpper(), {4, 3, 67, 16}, y, 0);
    text(d.concepto.toUpper(), {73, 4, 311, 30}, y, 16);
    // The manual layout prints "Folio" and "Fiscal" as two texts with a gap between them; the CFDI
    // layout prints them as one. The font is then set back for the folio itself.
    if (l_.splitFolioLabel) {
        font(u"Arial"_s, 8, true, true);
        text(u"Folio"_s, {6, 31, 31, 44}, y, 256);
        text(u"Fiscal"_s, {35, 31, 65, 44}, y, 256);
        font(u"Arial"_s, 7, false);
    } else {
        font(u"Arial"_s, 7, false, true);
        text(u"Folio Fiscal"_s, {19, 34, 66, 45}, y, 256);
        font(u"Arial"_s, 7, false);
    }
    text(d.fiscalFolio, {75, 33, 218, 44}, y, 272);
    text(qv_stdfu_mod::FormatNumber(d.gross, kBig), {317, 11, 386, 22}, y, 258);
    text(qv_stdfu_mod::FormatNumber(d.vat, kBig), {392, 10, 447, 21}, y, 2);
    text(qv_stdfu_mod::FormatNumber(d.ieps, kPlain), {453, 10, 500, 21}, y, 2);
    text(qv_stdfu_mod::FormatNumber(d.tua, kPlain), {503, 10, 552, 21}, y, 2);
    text(qv_stdfu_mod::FormatNumber(d.hotel, kPlain), {556, 8, 605, 23}, y, 2);
    text(qv_stdfu_mod::FormatNumber(d.retainedVat, kPlain), {612, 10, 656, 24}, y, 2);
    text(qv_stdfu_mod::FormatNumber(d.retainedIsr, kPlain), {661, 11, 701, 22}, y, 2);   // as high as the others
    text(qv_stdfu_mod::FormatNumber(d.total, kBig), {707, 10, 776, 21}, y, 258);
    run_.setLine(y + 52);
}

// Called only when the copy's deposits do not add up to zero. The label is empty unless some
// document had guarantee 1, so an amount can stand here without one.
void ContraReciboRun::deposit()
{
    check(l_.depositHeight);
    const int y = run_.line();
    font(u"Arial"_s, 7, false);
    text(qv_stdfu_mod::FormatNumber(t_.deposit, kBig), l_.depositTotal, y, 258);
    font(u"Verdana"_s, 8, true);
    text(guaranteeLabel_, l_.depositLabel, y, 256);
    run_.setLine(y + l_.depositHeight);
}

void ContraReciboRun::totals()
{
    check(l_.totalsHeight);
    const int y = run_.line();
    rect(l_.totalsBox, y);
    for (const CrRule& r : l_.totalsRules)
        rule(r, y);
    font(u"Verdana"_s, 8, true);
    text(u"Totales :"_s, l_.totalsLabel, y, 256);
    font(u"Arial"_s, 7, false);
    // Each sum is paired with the picture it is printed in, in the order of the layout's boxes.
    // Hotel and the retained taxes use the shorter picture, and IEPS the one without thousands
    // separators.
    const std::array<std::pair<qv::Currency, const QString*>, 8> amounts{{{t_.gross, &kBig},
                                                                           {t_.vat, &kBig},
                                                                           {t_.ieps, &kPlain},
                                                                           {t_.tua, &kBig},
                                                                           {t_.hotel, &kSmall},
                                                                           {t_.retainedVat, &kSmall},
                                                                           {t_.retainedIsr, &kSmall},
                                                                           {t_.net, &kBig}}};
    // Bounded by both lists: a layout with fewer than eight boxes prints fewer amounts instead of
    // reading past its end. The first and last, gross and net, are aligned as in the document
    // lines.
    for (int i = 0; i < 8 && i < l_.totalsAmounts.size(); ++i)
        text(qv_stdfu_mod::FormatNumber(amounts[i].first, *amounts[i].second), l_.totalsAmounts[i], y,
             i == 0 || i == 7 ? 258 : 2);
    run_.setLine(y + l_.totalsHeight);
}

// Works on the net of the current copy, so it has to run before Execute empties the totals.
void ContraReciboRun::words()
{
    QString inWords;
    RCHMONTO_MOD::Execute(t_.net, inWords);
    check(38);
    const int y = run_.line();
    font(u"Arial"_s, 8, false);
    text(inWords, {9, 7, 777, 23}, y, 0);
    run_.setLine(y + 38);
}

// The area key is that of the last document read. The name beside it is looked up by Execute just
// before this call.
void ContraReciboRun::signatures()
{
    check(162);
    const int y = run_.line();
    rect({0, 0, 781, 161}, y);
    rule({254, 1, 161}, y);
    rule({l_.secondColumn, 1, 161}, y);
    run_.Rule(l_.signatureLine.l, y + l_.signatureLine.t, l_.signatureLine.r, y + l_.signatureLine.b);
    font(u"Arial Narrow"_s, 8, true);
    text(u"(ésta podrá ser modificada despúes de la"_s, {11, 2, 198, 16}, y, 256);
    text(u"revisión a la documentación respectiva)"_s, {10, 19, 191, 33}, y, 256);
    text(u"OBSERVACIONES:"_s, {11, 40, 95, 54}, y, 256);
    font(u"Courier New"_s, 9, l_.signaturesBold);
    text(qv_stdfu_mod::FormatNumber(int(area_), u"###0;-##0"_s), l_.areaKey, y, 258);
    if (l_.showsAreaName)
        text(areaName_, l_.areaName, y, 16);
    text(r_.signatoryName, l_.signatoryName, y, 0);
    text(r_.signatoryPost, l_.signatoryPost, y, 0);
    text(r_.observations, {12, 60, 247, 153}, y, 16);
    font(u"Verdana"_s, 8, true);
    text(u"NOMBRE Y FIRMA"_s, l_.nameAndSignature, y, 256);
    text(u"RECIBÍ"_s, l_.received, y, 256);
    text(u"CLAVE DEL AREA RESPONSABLE"_s, l_.areaKeyLabel, y, 256);
    text(u"DEL GASTO"_s, l_.ofTheExpense, y, 256);
    text(u"TESORERIA"_s, l_.treasury, y, 256);
    run_.setLine(y + 162);
}

// ------------------------------------------------------------------ data

void ContraReciboRun::readUnit()
{
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, m_.unitCursor, m_.object,
        u"SELECT UopCve, SucCve, UopDir, UopPob, UopCp FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
        "ORDER BY SucCve, UopCve"_s);
    c.SetShort(1, r_.branch).SetShort(2, r_.unit);
    if (c.FetchFirst() == 0) {
        address_ = c.GetText(3);
        town_ = c.GetText(4);
        postalCode_ = c.GetLong(5);
    }
    c.SetClosable();
}

void ContraReciboRun::readSupplier()
{
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, m_.supplierCursor, m_.object,
        u"SELECT CPprovrfc, CPprovtipo, CPprovrazonsocial, CPprovapmat, CPprovappat, CPprovnum, CPprovgrupo "
        "FROM ZEP.CPPROVEEDORES WHERE "_s + trimmedRfcCondition(u"CPprovrfc"_s) + u" ORDER BY CPprovrfc"_s);
    c.SetFetchSize(10);
    c.SetText(1, r_.supplierRfc);
    // Runs through all the matches, so when several suppliers have the same RFC apart from
    // padding, the last one fetched is printed.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        supplierNumber_ = c.GetLong(6);
        // For type 1 the name is put together from three columns: CPprovappat "A", CPprovapmat "B"
        // and CPprovrazonsocial "C" give "A B C". Other types print CPprovrazonsocial alone.
        supplierName_ = c.GetShort(2) == 1
                            ? c.GetText(5) + u' ' + c.GetText(4) + u' ' + c.GetText(3)
                            : c.GetText(3);
    }
    c.SetClosable();
}

// A record may be rewritten while it is in "C", without ZAVOD, unpublished
// and held for payment by nothing else: a contra-recibo in a payment request
// (or marked for one), offered to the bank, discounted, or with a payment to
// its supplier recorded (for a maize one, on its row or its lines) keeps the
// marks and the amounts it was requested, offered or paid with.
void ContraReciboRun::rewritableRow(bool open, Existing& e)
{
    if (!open) {
        e.kept = RecordKept::Closed;
        return;
    }
    // This reading gets a cursor name of its own, the read cursor's with an H added (P01756 gives
    // P01756H), so it does not take over the declaration of the first.
    const qv::factoring::LockedContraRecibo cr = qv::factoring::ReadContraReciboLocked(
        m_.object, m_.readCursor + u'H', {r_.branch, r_.unit, r_.supplierRfc, r_.number});
    if (cr.kind != qv::factoring::LockedContraRecibo::Read) {
        // Only a Failed reading is reported as locked. Any other kind that is not Read counts as
        // Closed, which ends without a message.
        e.locked = cr.kind == qv::factoring::LockedContraRecibo::Failed;
        e.kept = RecordKept::Closed;
        return;
    }
    const qv::factoring::Hold hold = qv::factoring::HeldForPayment(cr.marks, qv::factoring::PayableWriter::Rewrite);
    if (hold != qv::factoring::Hold::Free) {
        e.kept = RecordKept::Held;
        e.held = qv::factoring::HeldWhy(hold, cr);
        return;
    }
    e.rewritable = true;
}

// The existing record of the contra-recibo, read locked: no other program
// changes it before this print has rewritten it and committed.
Existing ContraReciboRun::readExisting()
{
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, m_.readCursor, m_.object,
        u"SELECT SucCve, UopCve, Crprovrfc, CrNumCore, Crpublicado, CrNoZAVOD, CrStatus, CrFecha, CrImpTUA, "
        "CrImpReten, Crvencimiento FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND "
        "CrNumCore = ? FOR UPDATE NOWAIT"_s);
    c.SetLockRetry(true);
    c.SetShort(1, r_.branch).SetShort(2, r_.unit).SetText(3, r_.supplierRfc).SetLong(4, r_.number);
    Existing e;
    const int st = c.FetchFirst();
    bool open = false;
    // The row is there but another program holds it, so nothing was read and the dates and amounts
    // stay empty.
    if (st == 103) {
        e.found = e.locked = true;
    } else if (st != 0 && st != 101) {
        // not read: it is left as it stands
        e.found = true;
        e.kept = RecordKept::Failed;
        failedCause_ = qv::data::RefusalCause(st);
    } else if (st == 0) {
        e.found = true;
        // Open needs all three: no publication day, status "C" whatever blanks follow it, and a
        // zero CrNoZAVOD. One of them failing closes the record.
        open = c.GetDateValue(5).isEmptyDay() && qv::RTrim(c.GetText(7)) == u"C"_s && c.GetLong(6) == 0;
        e.date = c.GetDateValue(8).datePart();
        e.tua = c.GetCurrency(9);
        e.retention = c.GetCurrency(10);
        e.due = c.GetDateValue(11).datePart();
    }
    // Closing the cursor does not release the row: a FOR UPDATE lock in Oracle lasts until the
    // commit or rollback, here at the end of Execute.
    c.SetClosable();
    // held for payment by nothing else: its marks, and a maize one's lines
    if (st == 0)
        rewritableRow(open, e);
    return e;
}

// Sets the two dates on all documents of the contra-recibo and returns the status. Nothing is
// committed here, so a record that is not written later takes these dates back with it.
int ContraReciboRun::writeDates()
{
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, m_.datesCursor, m_.object,
        u"UPDATE ZEP.FFACTURAS1 SET FechaFact = ?, FVencimiento = ? WHERE SucCve = ? AND UopCve = ? AND "_s +
            trimmedRfcCondition(u"FProvrfc"_s) + u" AND FactCR = ?"_s);
    c.SetDate(1, r_.elaboration).SetDate(2, r_.due).SetShort(3, r_.branch).SetShort(4, r_.unit);
    c.SetText(5, r_.supplierRfc).SetLong(6, r_.number);
    c.SetLockRetry(true);
    return c.Execute();
}

// Notes the failure and lets the print go on; the user is told at the end. Once this has set a
// reason, Execute rolls back instead of committing.
void ContraReciboRun::writeFailed(int status, const QString& held)
{
    if (status == 103) {
        lastKept() = RecordKept::Locked;
        lockedWhat_ = held;
    } else {
        lastKept() = RecordKept::Failed;
        // Asked for at once, as the message is built only after the remaining copies have been
        // printed and the work rolled back.
        failedCause_ = qv::data::RefusalCause(status);
    }
}

// The write rule of the record: a new number is created; an existing one is
// rewritten while it is in "C", without ZAVOD and unpublished.
void ContraReciboRun::record()
{
    // The type of the last document decides which amount is stored. With TUA 30 and hotel 12, type
    // 2 inserts 30 in CrImpTUA and 0 in CrImpReten; any other type inserts 0 and 12.
    const bool typeTwo = type_ == 2;
    // Manual members store the two dates of the request and no reception date. CFDI members store
    // today, the last document's due date and, as reception, the newest document date.
    const qv::Date date = m_.manual ? r_.elaboration : today_;
    const qv::Date due = m_.manual ? r_.due : due_;
    const qv::Date reception = m_.manual ? qv::Date() : latest_;
    // Oracle stores an empty text as NULL, so a single blank is written where there is nothing to
    // say.
    const QString blank = u" "_s;
    // Only declared and bound here; it runs further down if the number is new. The first 39
    // columns are bound by position and the last fourteen are constants. Crpublicado gets
    // 0001-01-01, the same day the rewrite asks for to know a row as unpublished.
    auto& create = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, m_.createCursor, m_.object,
        u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrProvcls, Crferprovnum, Crferprovrfc, "
        "CrFecha, Crvencimiento, Crdiasplazo, CrImpFactB, CrImpIVAFact, CrImpTUA, CrImpReten, CrImpNetoFact, "
        "CrStatus, CrNuche, CrImpoCheQ, CrCveBanco, CrNumCta, CrFecheQ, CrSucPaga, CrUopPaga, CrAlmPaga, "
        "CrPagoTxt, CrCorepaga, CrBandera, CrNoZAVOD, CrPubban, CrTipoCompra, Crcapitulo, Crpartida, "
        "CrFchRecepcionNafin, CrTotalIeps, CrGarantia, CrDepositoReintegro, CrTipoCR, CrNo_empresa, CrUsuarioCap, "
        "Crpublicado, Crdescontado, Crfolsolpag, CridNafin, CrVenNafin, CrPagBco, CrFolio, CrBanco, CrFactoraje, "
        "CrElabZavod, CrPublicas, CrZavodDescon, CrZavodFinan, CrAFactoraje) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "TO_DATE('0001-01-01', 'YYYY-MM-DD'), TO_DATE('0001-01-01', 'YYYY-MM-DD'), 0, 0, "
        "TO_DATE('0001-01-01', 'YYYY-MM-DD'), TO_DATE('0001-01-01', 'YYYY-MM-DD'), 0, 0, "
        "TO_DATE('0001-01-01', 'YYYY-MM-DD'), 0, 0, 0, 0, 0)"_s);
    create.SetShort(1, r_.branch).SetShort(2, r_.unit).SetText(3, r_.supplierRfc).SetLong(4, r_.number);
    create.SetShort(5, 0).SetLong(6, 0).SetText(7, blank).SetDate(8, date).SetDate(9, due).SetShort(10, 0);
    create.SetCurrency(11, t_.gross).SetCurrency(12, t_.vat);
    create.SetCurrency(13, typeTwo ? t_.tua : qv::Currency()).SetCurrency(14, typeTwo ? qv::Currency() : t_.hotel);
    create.SetCurrency(15, t_.net).SetText(16, u"C"_s).SetInt64(17, 0).SetCurrency(18, qv::Currency());
    create.SetShort(19, 0).SetText(20, blank).SetDate(21, qv::Date()).SetShort(22, 0).SetShort(23, 0);
    create.SetShort(24, 0).SetText(25, blank).SetText(26, blank).SetShort(27, 0).SetLong(28, 0).SetShort(29, 0);
    create.SetText(30, r_.purchaseType.isEmpty() ? blank : r_.purchaseType).SetLong(31, 0).SetLong(32, 0);
    create.SetDate(33, reception).SetCurrency(34, t_.ieps).SetShort(35, guarantee_).SetCurrency(36, t_.deposit);
    create.SetShort(37, m_.manual ? short(0) : contraReciboType_).SetShort(38, r_.company);
    create.SetText(39, m_.manual || r_.user.trimmed().isEmpty() ? blank : r_.user);
    // The row of an existing number is read locked first, so that the insert
    // never waits on a row another program holds; a number that another
    // program recorded meanwhile comes back as a duplicate and is read again.
    Existing e = readExisting();
    if (!e.found) {
        const int st = create.Execute();
        if (st == 0)
            return;   // created
        // Status 1, the duplicate, is the only refusal that goes on: the row is there now and is
        // read and judged like any existing one. All others end the attempt.
        if (st != 1) {
            writeFailed(st, u"el contra recibo %1"_s.arg(r_.number));
            return;
        }
        e = readExisting();
        if (!e.found)
            return;
    }
    if (e.locked) {
        // No text is set, because lockedWhat_ already names the contra-recibo from the start of
        // Execute.
        lastKept() = RecordKept::Locked;
        return;
    }
    if (!e.rewritable) {
        // Passes on the reason readExisting found: closed, held for payment or failed.
        lastKept() = e.kept;
        held_ = e.held;
        return;
    }
    // The rewrite asks again what made the row rewritable: a row that another
    // program closed meanwhile is left as it is.
    QString sql = u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, CrStatus = 'C', CrFecha = ?, CrImpFactB = ?, "
                  "CrImpIVAFact = ?, CrTotalIeps = ?, CrImpTUA = ?, CrImpReten = ?, CrImpNetoFact = ?, CrNuche = 0, "
                  "CrImpoCheQ = 0, CrCveBanco = 0, CrNumCta = ' ', CrFecheQ = TO_DATE('0001-01-01', 'YYYY-MM-DD'), "
                  "CrSucPaga = 0, CrUopPaga = 0, CrAlmPaga = 0, CrPagoTxt = ' ', CrCorepaga = ' ', CrBandera = 0, "
                  "Crvencimiento = ?, Crdiasplazo = 0, CrProvcls = 0, Crferprovnum = 0, Crferprovrfc = ' ', "
                  "CrPubban = 0, CrTipoCompra = ?, Crpartida = 0, Crcapitulo = 0, CrFchRecepcionNafin = ?"_s;
    if (!m_.manual)
        sql += u", CrUsuarioCap = ?"_s;
    sql += u" WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? AND CrNoZAVOD = 0 AND "
           "RTRIM(CrStatus) = 'C' AND Crpublicado = TO_DATE('0001-01-01', 'YYYY-MM-DD')"_s;
    auto& rewrite = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, m_.rewriteCursor, m_.object, sql);
    rewrite.SetDate(1, date).SetCurrency(2, t_.gross).SetCurrency(3, t_.vat).SetCurrency(4, t_.ieps);
    // The amount this type does not use keeps what the row held, where the insert would put zero:
    // a type 2 rewrite changes CrImpTUA and writes the old CrImpReten back.
    rewrite.SetCurrency(5, typeTwo ? t_.tua : e.tua).SetCurrency(6, typeTwo ? e.retention : t_.hotel);
    rewrite.SetCurrency(7, t_.net).SetDate(8, due);
    rewrite.SetText(9, r_.purchaseType.isEmpty() ? blank : r_.purchaseType).SetDate(10, reception);
    // The first ten parameters are the same for all members. For CFDI the user takes 11 and the
    // key 12 to 15; for the manual members, which leave CrUsuarioCap alone, the key takes 11 to
    // 14.
    int p = 11;
    if (!m_.manual)
        rewrite.SetText(p++, r_.user.trimmed().isEmpty() ? blank : r_.user);
    rewrite.SetShort(p, r_.branch);
    rewrite.SetShort(p + 1, r_.unit);
    rewrite.SetText(p + 2, r_.supplierRfc);
    rewrite.SetLong(p + 3, r_.number);
    if (const int st = rewrite.Execute(); st != 0)
        writeFailed(st, u"el contra recibo %1"_s.arg(r_.number));
}

// Controls the whole print. The order matters: the manual dates are settled before the first page
// shows them, the record is written during the first copy, and the transaction is closed only
// after the last footer.
void ContraReciboRun::Execute()
{
    // Cleared before anything can return, so a cancelled print does not leave the outcome of the
    // one before it.
    lastKept() = RecordKept::None;
    // The usual subject of the "being changed by another user" message; writeFailed replaces it
    // when the documents are what is held.
    lockedWhat_ = u"el contra recibo %1"_s.arg(r_.number);
    QString output;
    if (!qv::report::AskOutput(m_.title, output))
        return;
    today_ = qv::Date::Today();
    if (!run_.OpenGraphic(output, m_.title, {.orientation = 1}))
        return;
    // The callback keeps this, which holds because run_ is a member and does not live longer than
    // the object.
    run_.SetHeading([this](qv::report::ReportRun&) { return header(); });

    headerDate_ = m_.manual ? r_.elaboration : today_;
    if (m_.manual) {
        // The documents take the prompt's dates only while the record may
        // still change; a closed contra-recibo prints the dates it holds.
        const Existing e = readExisting();
        // A number without a row counts as changeable too: its documents take the dates now and
        // the record is inserted after the first copy's totals.
        if (!e.found || e.rewritable) {
            if (const int st = writeDates(); st != 0)
                writeFailed(st, u"los documentos del contra recibo %1"_s.arg(r_.number));
        } else {
            lastKept() = e.locked ? RecordKept::Locked : e.kept;
            held_ = e.held;
            // A row that was locked or not read gave no dates, so the requested ones are printed.
            // Only a row really read puts its own dates in their place.
            if (!e.locked && e.kept != RecordKept::Failed) {
                r_.elaboration = e.date;
                r_.due = e.due;
                headerDate_ = e.date;
            }
        }
        headerDue_ = r_.due;
        fixedHeaderDates_ = true;
    }
    readUnit();
    readSupplier();

    auto& docs = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, m_.documentsCursor, m_.object,
        u"SELECT FactCR, FProvrfc, UopCve, SucCve, Fstatus, FAreaResp, Fatipodoc, FVencimiento, FTipoCR, "
        "FGarantia, FechaFact, FReteniva, FTUA, FRetenISR, FFolioFiscal, FactConcep, FIepsTotal, FIVA, FRetHotel, "
        "FimpoTot, FImporteBru, FDepositoReintegro, FactNumero FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND "
        "UopCve = ? AND "_s +
            trimmedRfcCondition(u"FProvrfc"_s) + u" AND FactCR = ? ORDER BY SucCve, UopCve, FProvrfc, FactNumero"_s);
    if (!m_.manual)
        docs.SetFetchSize(10);

    // The query runs again for each copy, bound afresh. The three passes print the supplier's
    // original, the area's copy and the treasury's copy.
    for (int copy = 1; copy <= 3; ++copy) {
        int count = 0;
        docs.SetShort(1, r_.branch).SetShort(2, r_.unit).SetText(3, r_.supplierRfc).SetLong(4, r_.number);
        for (int st = docs.FetchFirst(); st == 0; st = docs.FetchNext()) {
            Document d;
            d.area = docs.GetLong(6);
            d.type = docs.GetShort(7);
            d.due = docs.GetDateValue(8).datePart();
            d.contraReciboType = docs.GetShort(9);
            d.guarantee = docs.GetShort(10);
            d.date = docs.GetDateValue(11).datePart();
            d.retainedVat = docs.GetCurrency(12);
            d.tua = docs.GetCurrency(13);
            d.retainedIsr = docs.GetCurrency(14);
            d.fiscalFolio = docs.GetText(15);
            d.concepto = docs.GetText(16);
            d.ieps = docs.GetCurrency(17);
            d.vat = docs.GetCurrency(18);
            d.hotel = docs.GetCurrency(19);
            d.total = docs.GetCurrency(20);
            d.gross = docs.GetCurrency(21);
            d.deposit = docs.GetCurrency(22);
            d.number = docs.GetText(23);

            // Overwritten by each document, so after the loop the last one in FactNumero order
            // gives the area and type used by the record and the signatures.
            area_ = d.area;
            type_ = d.type;
            if (!m_.manual) {
                due_ = d.due;
                contraReciboType_ = d.contraReciboType;
                if (d.date > latest_)
                    latest_ = d.date;
            }
            // The code stored is the last one above 0. The label comes from code 1 alone and, once
            // set, stays for the remaining copies.
            if (d.guarantee > 0)
                guarantee_ = d.guarantee;
            if (d.guarantee == 1)
                guaranteeLabel_ = u"Depósito en Garantia"_s;

            // Drawn here and not before the loop, because the form depends on the first document's
            // type and a new page shows its due date.
            if (count == 0)
                headings(d.type);
            line(d);
            t_.gross += d.gross;
            t_.vat += d.vat;
            t_.ieps += d.ieps;
            t_.tua += d.tua;
            t_.hotel += d.hotel;
            t_.retainedIsr += d.retainedIsr;
            t_.retainedVat += d.retainedVat;
            t_.deposit += d.deposit;
            // The deposit is taken off the net only: a document with total 1160 and deposit 160
            // adds 1000 here.
            t_.net += d.total - d.deposit;
            // Set after the headings and the line, because the new copy's headings are what close
            // the previous copy's last page, whose footer still needs the old caption. The second
            // copy can use areaName_ because it was looked up at the end of the first.
            caption_ = copy == 1   ? u"ORIGINAL PROVEEDOR"_s
                       : copy == 2 ? kCaptionArea + areaName_.trimmed()
                                   : u"COPIA TESORERIA"_s;
            // After the twelfth document the position is put past the end of the page, so the
            // check in headings() starts a new one. The count is not set back, so this forced
            // break comes once in a copy.
            if (++count == 12) {
                run_.setLine(run_.pageLines() + 1);
                headings(d.type);
            }
        }
        docs.SetClosable();

        if (!t_.deposit.isZero())
            deposit();
        totals();
        // the record only while nothing kept it (its documents' dates written)
        if (copy == 1 && !t_.gross.isZero() && lastKept() == RecordKept::None)
            record();
        words();
        // Without this the second copy would add to the first: documents of 100 would print as 200
        // and then 300. The record has been written and the amount put into words by now.
        t_ = Totals{};
        // Looked up from the last document's area once that is known. An empty answer leaves the
        // name found before.
        if (m_.readsArea) {
            QString name;
            PZEPAREAS_MOD::Execute(r_.branch, r_.unit, area_, name, 60);
            if (!name.isEmpty())
                areaName_ = qv::RTrim(name);
        }
        signatures();
        // Past the end of the page, so the next copy starts on a new one and its first check draws
        // this copy's footer.
        run_.setLine(run_.pageLines() + 1);
    }

    // The last page's footer, then the end of the document.
    if (run_.pages() > 0)
        footer(run_.pageLines() + 1);
    run_.End();
    // The record and its documents' dates together, or neither.
    if (lastKept() != RecordKept::None) {
        // Also takes back manual dates already written to the documents, and lets go of the rows
        // locked by this run.
        qv::data::RollbackAll();
    } else if (const int committed = qv::data::CommitAll(); committed != 0) {
        // The cause is asked for before the rollback, which is a database call of its own. The
        // status becomes Failed although every single write had gone in.
        failedCause_ = qv::data::RefusalCause(committed);
        qv::data::RollbackAll();
        lastKept() = RecordKept::Failed;
    }
    // Told only now, after the commit or rollback, so no row stays locked while the user reads the
    // message. Closed has no message: such a contra-recibo is simply printed again.
    if (lastKept() == RecordKept::Locked)
        qv::ShowMessage(qv::data::HeldMessage(u"Otro usuario está modificando %1: se imprimió sin actualizar su "
                                              "registro."_s.arg(lockedWhat_),
                                              u"el contra recibo %1 se imprimió sin actualizar su registro"_s.arg(
                                                  r_.number)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    else if (lastKept() == RecordKept::Failed)
        qv::ShowMessage(u"No se guardó el registro del contra recibo %1: %2; se imprimió sin actualizarlo."_s
                            .arg(r_.number)
                            .arg(failedCause_),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (lastKept() == RecordKept::Held)
        qv::ShowMessage(u"El contra recibo %1 %2: se imprimió sin actualizar su registro."_s.arg(r_.number).arg(held_),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace

// Returns nothing; whoever needs to know whether something kept the record asks LastRecordKept()
// afterwards.
void PrintContraRecibo(const ContraReciboMember& member, const ContraReciboRequest& request)
{
    ContraReciboRun run(member, request);
    run.Execute();
}

} // namespace single_window

namespace {
// Leaves both dates unset: they are read only for manual members, while these work with today and
// the documents' own dates.
single_window::ContraReciboRequest cfdiRequest(short branch, short unit, const QString& rfc, std::int32_t number,
                                               const QString& observations, const QString& name,
                                               const QString& post, const QString& purchaseType, short company,
                                               const QString& user)
{
    return {.branch = branch, .unit = unit, .supplierRfc = rfc, .number = number, .observations = observations,
            .signatoryName = name, .signatoryPost = post, .purchaseType = purchaseType, .company = company,
            .user = user};
}

// Leaves the user unset: a manual insert stores a blank there and a manual rewrite does not touch
// the column.
single_window::ContraReciboRequest manualRequest(short branch, short unit, const QString& rfc, std::int32_t number,
                                                 const QString& observations, const QString& name,
                                                 const QString& post, const QString& purchaseType,
                                                 const qv::Date& elaboration, const qv::Date& due, short company)
{
    return {.branch = branch, .unit = unit, .supplierRfc = rfc, .number = number, .observations = observations,
            .signatoryName = name, .signatoryPost = post, .purchaseType = purchaseType, .company = company,
            .elaboration = elaboration, .due = due};
}
} // namespace

// The CFDI contra-recibo with the organisation's logo. It takes no dates, and the user is stored
// with the record.
void PVUCRECIBOCFD2A_MOD::Execute(short branch, short unit, const QString& rfc, std::int32_t number,
                                  const QString& observations, const QString& signatoryName,
                                  const QString& signatoryPost, const QString& purchaseType, short company,
                                  const QString& user)
{
    single_window::PrintContraRecibo(single_window::CfdiOrganisationMember(),
                                     cfdiRequest(branch, unit, rfc, number, observations, signatoryName,
                                                 signatoryPost, purchaseType, company, user));
}

// Same arguments and same writes as the entry point above; only the member differs, and with it
// the title, cursor names, parent agency logo and positions.
void PVUCRECIBOKANDROSE_MOD::Execute(short branch, short unit, const QString& rfc, std::int32_t number,
                                     const QString& observations, const QString& signatoryName,
                                     const QString& signatoryPost, const QString& purchaseType, short company,
                                     const QString& user)
{
    single_window::PrintContraRecibo(single_window::CfdiParentAgencyMember(),
                                     cfdiRequest(branch, unit, rfc, number, observations, signatoryName,
                                                 signatoryPost, purchaseType, company, user));
}

// For documents captured by hand: the two dates go to the documents and to the record while it may
// still change. The company comes last here, after the dates, unlike in the CFDI entry points.
void PVUCRECIBONVO_MOD::Execute(short branch, short unit, const QString& rfc, std::int32_t number,
                                const QString& observations, const QString& signatoryName,
                                const QString& signatoryPost, const QString& purchaseType,
                                const qv::Date& elaboration, const qv::Date& due, short company)
{
    single_window::PrintContraRecibo(single_window::ManualOrganisationMember(),
                                     manualRequest(branch, unit, rfc, number, observations, signatoryName,
                                                   signatoryPost, purchaseType, elaboration, due, company));
}

// The manual print with the parent agency's logo; its arguments have the same order and the same
// effect on the dates as those of the manual entry point above.
void PVUCRECIBONVOKAN_MOD::Execute(short branch, short unit, const QString& rfc, std::int32_t number,
                                   const QString& observations, const QString& signatoryName,
                                   const QString& signatoryPost, const QString& purchaseType,
                                   const qv::Date& elaboration, const qv::Date& due, short company)
{
    single_window::PrintContraRecibo(single_window::ManualParentAgencyMember(),
                                     manualRequest(branch, unit, rfc, number, observations, signatoryName,
                                                   signatoryPost, purchaseType, elaboration, due, company));
}
