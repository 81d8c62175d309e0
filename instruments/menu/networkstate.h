#pragma once

#include <QString>

// The device's live network state as its system tools report it: the first
// interface's address and mask from "ifconfig", the last name server of
// "etc/resolv.conf" and the first gateway of "route -n". The tools and the file are
// taken below the device root only, never from the host's search path; without a
// root nothing runs and every text stays empty. GUI thread only: reading blocks
// until both tools have ended.
class NetworkState
{
public:
    QString address;
    QString mask;
    QString gateway;
    QString nameserver;

    static NetworkState read();

    // Each part of the collapsed text that reads "addr:X" or "Mask:X" sets the
    // address or the mask to X, until both are non-empty.
    static void parseIfconfig(const QString& output, QString* address, QString* mask);
    // The last line holding "nameserver" whose single blank splits it in two; empty
    // when there is none.
    static QString parseResolvConf(const QString& text);
    // The second field of the first line with a fourth field holding "G".
    static QString parseRoute(const QString& output);
};
