// The contra-recibo elaboration as the clerk works it.
#include <gtest/gtest.h>
