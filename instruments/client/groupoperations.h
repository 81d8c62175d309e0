#pragma once

class Domain;

// Which input domains audio groups may use together: the first audio group of the
// current preset that holds instruments and has an analog, S/PDIF or AES domain fixes
// that kind, and domains of another of these kinds are refused. Domains of no kind and
// null are always allowed.
bool isDomainAllowedOnOV5(Domain* domain);
