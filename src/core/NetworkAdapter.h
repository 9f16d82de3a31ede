#pragma once

#include <QString>

// The hardware address of the first network interface that is not the loopback and has one,
// as six pairs of upper-case hexadecimal digits joined by "-" (00-1A-2B-3C-4D-5E). Never
// fails: empty when the system has no such interface at all, "mac not found" when the
// interfaces cannot be listed, "MAC not found" when no interface has a hardware address.
QString firstAdapterAddress();
