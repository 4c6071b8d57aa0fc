#pragma once
// The weekly period of a year and period number (ZEP.PERIODO): the period
// receives the stored period when the year holds that period number, and is
// left as passed otherwise. Reads only, commits nothing (a row lock the
// caller holds survives it).

namespace PBUSPERDISP_MOD {
void Execute(short year, short number, short& period);
}
