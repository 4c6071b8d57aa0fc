#pragma once
// The treasury's programmes (the TpoProgram and ConTpoProg keys of the
// requests, transfers and concentrations): one table of their captions in the
// screens' lists and of their names in each form the panels and prints show.
// A programme without a name in a form has the empty text there; each caller
// decides what an empty name means (an empty cell, or the name of the line
// before on a print).

#include "runtime/screens/FormDecl.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>

#include <initializer_list>

namespace treasury::programmes {

enum class Form {
    List,      // the panels' grids and lists: "INVERSION PROPIOS", "APOYOS PAR-DAZ", "CORRESPONSALIAS"
    Short,     // the concentration panel: "INV. PROPIOS"; no name for Corresponsalías
    Printed,   // the sending and validation prints: "APOYOS PAR - DAZ"; no name for Corresponsalías
    Summary,   // the authorisation summary: as printed, and "ANTERIORES" (0), "CORRESPONSALIAS" (20)
};

// The programme's name in that form; empty when it has none.
QString Name(int key, Form form);

// The caption of a programme in the screens' lists ("Seleccione uno" for 0).
QString Caption(int key);

// The entries of a programme list, in the order given, with the captions:
// for a panel's field and for a transaction screen's list.
QList<qv::screens::FormEntry> Entries(std::initializer_list<int> keys);
QList<QPair<QVariant, QString>> ListEntries(std::initializer_list<int> keys);

// The statement text that names a key column in the List form:
// "CASE col WHEN 8 THEN 'GASTOS' ... ELSE ' ' END".
QString ListNameCase(const QString& column);

} // namespace treasury::programmes
