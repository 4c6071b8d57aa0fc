/*
 * Describes a one-record screen as data and leaves its running to the TransactionScreen base. The
 * description exists in two variants that differ only in whether the text columns are nullable,
 * and the constructor picks one and ties the branch and unit parameters to the object's members.
 * The registry is given the Empty variant.
 */
#include "common/catalogs/TPERSONAS.h"

#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

TransactionDecl declaration(bool emptyIsNull) {
    // Name, post and area share this builder, so emptyIsNull reaches all three alike.
    const auto text = [emptyIsNull](const QString& name, int attrNo, const QString& caption) {
        return ColumnDecl{.name = name, .type = ColType::Text, .size = 50, .nullable = emptyIsNull,
                          .attrNo = attrNo, .caption = caption};
    };
    // SucCve and UopCve are key columns without a field on the screen; their names match the
    // entries in params. Fields are numbered from 1, and lastField repeats the highest number, so
    // a new field changes both.
    return TransactionDecl{
        .object = u"TPERSONAS"_s,
        .caption = u"Catálogo de personal para autorización"_s,
        .params = {u"SucCve"_s, u"UopCve"_s},
        .header = {
            .table = u"ZEP.PERSONAS"_s,
            .description = u"personas"_s,
            .columns = {
                {.name = u"numero"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 717,
                 .caption = u"Empleado:"_s},
                text(u"emplea"_s, 714, QString()),
                text(u"puesemplea"_s, 715, u"Puesto:"_s),
                text(u"trabaja"_s, 716, u"Área:"_s),
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 37},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 38},
            },
            .fields = {
                {.column = u"numero"_s, .widget = u"edtQVA717"_s, .number = 1},
                {.column = u"emplea"_s, .widget = u"edtQVA714"_s, .number = 2},
                {.column = u"puesemplea"_s, .widget = u"edtQVA715"_s, .number = 3},
                {.column = u"trabaja"_s, .widget = u"edtQVA716"_s, .number = 4},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00402"_s},     {CursorRole::Read, u"T00403"_s},
                {CursorRole::Navigate, u"T00406"_s}, {CursorRole::Insert, u"T00407"_s},
                {CursorRole::Update, u"T00408"_s},   {CursorRole::Delete, u"T00409"_s},
            },
            .keyOrder = {u"SucCve"_s, u"UopCve"_s, u"numero"_s},
            .lastField = 4,
        },
        .width = 8550,
        .height = 2640,
        .deleteButton = true,
    };
}

} // namespace

const TransactionDecl& TPERSONAS::Declaration(EmptyTexts emptyTexts) {
    // Both variants are built on the first call, whichever is asked for, and live until the
    // program ends, so the returned reference stays valid.
    static const TransactionDecl empty = declaration(false);
    static const TransactionDecl null = declaration(true);
    return emptyTexts == EmptyTexts::Null ? null : empty;
}

void RegisterSignatoriesScreen() {
    static bool done = false;
    // A repeated call must not add the same screen a second time.
    if (done) return;
    done = true;
    // The plus turns the lambda into a plain function pointer, and the reference return type
    // avoids copying the declaration.
    registry::Add(+[]() -> const auto& { return TPERSONAS::Declaration(TPERSONAS::EmptyTexts::Empty); });
}

TPERSONAS::TPERSONAS(EmptyTexts emptyTexts) : TransactionScreen(Declaration(emptyTexts)) {
    // Binds by name to the member's address; the name must be spelled as in the declaration's
    // params.
    bindParam(QStringLiteral("SucCve"), &SucCve);
    bindParam(QStringLiteral("UopCve"), &UopCve);
}

} // namespace payables
