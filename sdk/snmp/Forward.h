// Forward declarations of the SNMP layer's classes.
#pragma once

class GenAddress;
class IpxSockAddress;
class OctetStr;
class Oid;
class Pdu;
class Snmp;
class SnmpTarget;
class CTarget;
class UTarget;
class UdpAddress;
class USM;
class Vb;
class v3MP;
