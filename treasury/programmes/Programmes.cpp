/*
 * Keeps the programmes in one constant table and answers every lookup from it by key. Name and
 * Caption go through find and give an empty text for a key the table lacks, while Entries and
 * ListEntries build on Caption. ListNameCase walks the table itself, so a changed list name
 * reaches both the panels' text and the SQL text. Nothing here is modified at run time.
 */
#include "treasury/programmes/Programmes.h"

#include <QStringList>

namespace treasury::programmes {

namespace {

// A missing name is the empty literal, not a null pointer: ListNameCase dereferences list to test
// its first character.
struct Programme {
    int key;
    const char16_t* caption;
    const char16_t* list;
    const char16_t* shortName;
    const char16_t* printed;
    const char16_t* summary;
};

constexpr Programme kProgrammes[] = {
    {0, u"Seleccione uno", u"", u"", u"", u"ANTERIORES"},
    {8, u"Gastos", u"GASTOS", u"GASTOS", u"GASTOS", u"GASTOS"},
    {9, u"Inversión Propios", u"INVERSION PROPIOS", u"INV. PROPIOS", u"INVERSION PROPIOS", u"INVERSION PROPIOS"},
    {10, u"Inversión Fiscales", u"INVERSION FISCALES", u"INV. FISCALES", u"INVERSION FISCALES",
     u"INVERSION FISCALES"},
    {11, u"Oportunidades", u"OPORTUNIDADES", u"OPORTUNIDADES", u"OPORTUNIDADES", u"OPORTUNIDADES"},
    {12, u"Apoyos PAR-DAZ", u"APOYOS PAR-DAZ", u"APOYOS PAR-DAZ", u"APOYOS PAR - DAZ", u"APOYOS PAR - DAZ"},
    {13, u"Ingresos", u"", u"", u"", u""},
    {20, u"Corresponsalías", u"CORRESPONSALIAS", u"", u"", u"CORRESPONSALIAS"},
    {21, u"Programa Sin Hambre", u"", u"", u"", u""},
    {22, u"Limón", u"", u"", u"", u""},
    {23, u"Cruzada Contra el Hambre", u"", u"", u"", u""},
    {24, u"Fiscales de Operación Frontera", u"", u"", u"", u""},
    {25, u"Prospera", u"", u"", u"", u""},
    {26, u"Tarvo Bodegas", u"", u"", u"", u""},
};

// The pointer leads into the constant table and stays valid for the whole run; null means an
// unknown key.
const Programme* find(int key)
{
    for (const Programme& p : kProgrammes)
        if (p.key == key)
            return &p;
    return nullptr;
}

} // namespace

QString Name(int key, Form form)
{
    const Programme* p = find(key);
    if (!p)
        return {};
    switch (form) {
    case Form::List: return QString::fromUtf16(p->list);
    case Form::Short: return QString::fromUtf16(p->shortName);
    case Form::Printed: return QString::fromUtf16(p->printed);
    case Form::Summary: return QString::fromUtf16(p->summary);
    }
    return {};
}

QString Caption(int key)
{
    const Programme* p = find(key);
    return p ? QString::fromUtf16(p->caption) : QString();
}

QList<qv::screens::FormEntry> Entries(std::initializer_list<int> keys)
{
    // An unknown key still gets its entry, with an empty caption, and a repeated key is listed
    // twice.
    QList<qv::screens::FormEntry> out;
    for (int key : keys)
        out << qv::screens::FormEntry{.key = key, .caption = Caption(key)};
    return out;
}

QList<QPair<QVariant, QString>> ListEntries(std::initializer_list<int> keys)
{
    QList<QPair<QVariant, QString>> out;
    for (int key : keys)
        out << qMakePair(QVariant(key), Caption(key));
    return out;
}

QString ListNameCase(const QString& column)
{
    QString text = QStringLiteral("CASE ") + column;
    // Programmes with an empty list name get no WHEN, so keys such as 0 and 13 fall to the ELSE
    // and read as one blank. Names are quoted as they stand, so none may contain a single quote.
    for (const Programme& p : kProgrammes)
        if (*p.list)
            text += QStringLiteral(" WHEN %1 THEN '%2'").arg(p.key).arg(QString::fromUtf16(p.list));
    return text + QStringLiteral(" ELSE ' ' END");
}

} // namespace treasury::programmes
