#pragma once
// The account tests use the shared test store.
#include "TestUserData.h"

using TestStore = lantest::TestUserData;
