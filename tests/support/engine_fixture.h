// Shared helpers of the test programs.
#pragma once
