#pragma once
// The scale benchmark's cases, part by part (the parts --only names), each
// on the scale database of one engine (ScaleData.h), through the programs'
// own screens and procedures, timing what a clerk waits for from the key or
// the click to the page painted and the program at rest (PageClock.h):
//   - panel: the document query panel opened and its first page (search
//     button) for each filter (RevenueCases.cpp);
//   - drafts: the fiscal-documents panel listing 10,000 drafts (first page);
//   - lists: the other list panels' first page (F5 as the clerk presses it):
//     documents pending stamping (a year with pending invoices, a year
//     without, and at opening), receipts, payment receipts and VAT charge
//     notes, the collections control and follow-up on the month; the ageing
//     and statement panels (the client chosen in their prompt) and
//     compensation; the revenue panels that read a page at a time (the
//     commercial invoices, the vouchers to a spreadsheet, movement 151 and
//     its unmarking, the movement-151 ZAVOD selection, the penalty drafts,
//     the fiscal-documents panel and the collected-invoice selection),
//     opened and reloaded (F5) through each one's own class, named by its
//     object name;
//   - collections: the collections control and follow-up for the
//     combinations of filters a clerk gives most, and at the far ends of
//     what a clerk types (CollectionCases.cpp);
//   - rfc: the summary by RFC (WRES_CXC_RFC) over a year's movements, opened
//     and reloaded (F5), against 300 ms;
//   - login: each program's login end in a process of its own: what sending
//     its first readings ahead takes the program, and the server's planning
//     of them against the clerk's 300 ms on the work area's screen
//     (FreshProcess.cpp);
//   - programs: every list panel of the payables, single-window and
//     treasury programs, opened and reloaded (F5) through its own class; the
//     payables debt sheet, contra-recibo listing and statement to the viewer
//     (ProgramCases.cpp);
//   - the clerk's cases (clerk: selection, window and untimed;
//     ClerkCases.cpp): selection, the contra-recibo selection for payment in
//     each status, for one supplier, without home branch, F5 after Ctrl+End,
//     after a tick and after another program's commit, each ten times and
//     more in one session (the figures of the first three runs and of the
//     last three, and the first run in a fresh process); mass (also with
//     selection), the mass pay marks by the panel's buttons; window, the
//     single window's invoices at the first F5 of a new year and status,
//     Ctrl+End in its contra-recibo selection and in the treasury's movement
//     query; untimed, the panels no other figure times (the ZAVOD passes to
//     the maize contracts and to the basic basket, a client's print masks,
//     the days off of a month);
//   - issue: the issue of one draft with its CFDI XML (folio, copy, commit,
//     record, XML text and file; the stamping service is not called), and
//     again with a UUID spread to the related tables (each against 12 ms);
//   - report: the document query report of about 10,000 lines, to its first
//     page in the viewer and to PDF.
// The first open and the first F5 of the programs' main panels are taken
// again, each in a process of its own (the benchmark's program started again
// for that one case), which starts where its program's login ends: the
// program's own end of the login (the work area's screen, with the program's
// first readings planned ahead once it is up), "Seleccionar" pressed 300 ms
// later and, for the panels whose first reading the login plans, at once, the
// panel opened at once (FreshProcess.h).
//
// A case is added to its part's function, and nowhere else: its figures are
// printed and checked as they are taken (Figures.h), a fresh process for it
// finds it by its name (PassedOver), and the suite runs every part over a
// small database (tests/bench).

#include "bench/scale/Figures.h"

#include <QString>

#include <vector>

namespace scale {

// One part of the run: its name (as --only gives it), the parts it is also
// run with (--only clerk runs selection, window and untimed), and its cases,
// run on `engine` ("SQLite", "PostgreSQL") with a work folder of the run's.
struct Part {
    const char* name;
    std::vector<const char*> alsoWith;
    void (*run)(const char* engine, const Args& a, const QString& work);
};

// The parts in the order a run takes them.
const std::vector<Part>& Parts();

void QueryPanelCases(const char* engine, const Args& a, const QString& work);
void DraftsCases(const char* engine, const Args& a, const QString& work);
void ListCases(const char* engine, const Args& a, const QString& work);
void CollectionCases(const char* engine, const Args& a, const QString& work);
void RfcSummaryCases(const char* engine, const Args& a, const QString& work);
void LoginCases(const char* engine, const Args& a, const QString& work);
void ProgramCases(const char* engine, const Args& a, const QString& work);
void SelectionCases(const char* engine, const Args& a, const QString& work);
void MassMarkCases(const char* engine, const Args& a, const QString& work);
void WindowCases(const char* engine, const Args& a, const QString& work);
void UntimedCases(const char* engine, const Args& a, const QString& work);
void IssueCases(const char* engine, const Args& a, const QString& work);
void ReportCases(const char* engine, const Args& a, const QString& work);

} // namespace scale
