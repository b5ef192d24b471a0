#!/usr/bin/env python3
"""A print server for tests, on the loopback interface: it speaks enough IPP
over HTTP for a print client to list its one printer "Office", read its
attributes and its PPD, and send it a job. Its first line on stdout is the
port it listens on; it ends when its standard input closes, or by itself
after two minutes.

    print_server.py refusing     the printer is stopped and takes no job
                                 ("Out of paper")
    print_server.py failing      the printer says it takes jobs, and the
                                 server refuses each job it is sent
    print_server.py silent       connections are taken and never answered
    print_server.py login        the printer says it takes jobs, and each job
                                 is answered "401 Unauthorized" (a login is
                                 asked for)
    print_server.py holding      the printer says it takes jobs, and each job
                                 is read and never answered
"""
import socket
import socketserver
import struct
import sys
import threading

MODE = sys.argv[1] if len(sys.argv) > 1 else "refusing"
PRINTER = "Office"

PPD = b"""*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "OFFICE.PPD"
*Manufacturer: "Test"
*Product: "(Office)"
*ModelName: "Office"
*ShortNickName: "Office"
*NickName: "Office"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
"""

# IPP value tags
INTEGER, BOOLEAN, ENUM = 0x21, 0x22, 0x23
TEXT, NAME, KEYWORD, URI, CHARSET, LANGUAGE, MIME = 0x41, 0x42, 0x44, 0x45, 0x47, 0x48, 0x49


def attribute(tag, name, *values):
    out = b""
    for i, value in enumerate(values):
        if tag in (INTEGER, ENUM):
            data = struct.pack(">i", value)
        elif tag == BOOLEAN:
            data = bytes([1 if value else 0])
        else:
            data = value.encode()
        key = name.encode() if i == 0 else b""
        out += bytes([tag]) + struct.pack(">H", len(key)) + key + struct.pack(">H", len(data)) + data
    return out


def printer_group(port):
    accepting = MODE != "refusing"
    uri = "ipp://127.0.0.1:%d/printers/%s" % (port, PRINTER)
    return b"\x04" + b"".join([
        attribute(NAME, "printer-name", PRINTER),
        attribute(URI, "printer-uri-supported", uri),
        attribute(URI, "device-uri", "file:///dev/null"),
        attribute(ENUM, "printer-state", 3 if accepting else 5),
        attribute(KEYWORD, "printer-state-reasons", "none" if accepting else "media-empty-error"),
        # As CUPS writes it, a sentence with its full stop.
        # As CUPS writes it, a sentence with its full stop.
        attribute(TEXT, "printer-state-message", "" if accepting else "Out of paper."),
        attribute(BOOLEAN, "printer-is-accepting-jobs", accepting),
        attribute(BOOLEAN, "printer-is-shared", False),
        attribute(ENUM, "printer-type", 0x0004),
        attribute(TEXT, "printer-info", PRINTER),
        attribute(TEXT, "printer-location", ""),
        attribute(TEXT, "printer-make-and-model", "Office"),
        attribute(MIME, "document-format-supported", "application/pdf", "application/postscript"),
    ])


def answer(request, port):
    operation, request_id = struct.unpack(">HI", request[2:8])
    status, groups = 0x0000, b""
    if operation in (0x4001, 0x4002, 0x000B):   # CUPS-Get-Default, CUPS-Get-Printers, Get-Printer-Attributes
        groups = printer_group(port)
    elif operation in (0x0002, 0x0004, 0x0005):   # Print-Job, Validate-Job, Create-Job
        status = 0x0506   # server-error-not-accepting-jobs
    head = b"\x01" + attribute(CHARSET, "attributes-charset", "utf-8") \
        + attribute(LANGUAGE, "attributes-natural-language", "en")
    if status:
        head += attribute(TEXT, "status-message", "Out of paper")
    return b"\x02\x00" + struct.pack(">HI", status, request_id) + head + groups + b"\x03"


# Print-Job, Create-Job, Send-Document
JOB_OPERATIONS = (0x0002, 0x0005, 0x0006)


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        if MODE == "silent":
            threading.Event().wait()
        while True:
            line = self.rfile.readline()
            if not line:
                return
            method, target = line.split()[:2]
            headers = {}
            while True:
                h = self.rfile.readline().strip()
                if not h:
                    break
                k, _, v = h.partition(b":")
                headers[k.strip().lower()] = v.strip()
            if headers.get(b"expect", b"").lower() == b"100-continue":
                self.wfile.write(b"HTTP/1.1 100 Continue\r\n\r\n")
                self.wfile.flush()
            body = b""
            if headers.get(b"transfer-encoding", b"").lower() == b"chunked":
                while True:
                    size = int(self.rfile.readline().strip().split(b";")[0], 16)
                    body += self.rfile.read(size)
                    self.rfile.readline()
                    if size == 0:
                        break
            elif b"content-length" in headers:
                body = self.rfile.read(int(headers[b"content-length"]))
            if method == b"GET" and target.endswith(b".ppd"):
                reply, kind = PPD, b"application/vnd.cups-ppd"
            elif method == b"POST" and MODE == "holding" and len(body) >= 4 \
                    and struct.unpack(">H", body[2:4])[0] in JOB_OPERATIONS:
                threading.Event().wait()
            elif method == b"POST" and MODE == "login" and len(body) >= 4 \
                    and struct.unpack(">H", body[2:4])[0] in (0x0002, 0x0004, 0x0005):
                self.wfile.write(b"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"CUPS\"\r\n"
                                 b"Content-Length: 0\r\n\r\n")
                self.wfile.flush()
                continue
            elif method == b"POST":
                reply, kind = answer(body, self.server.server_address[1]), b"application/ipp"
            else:
                reply, kind = b"", b"text/plain"
            status = b"200 OK" if reply else b"404 Not Found"
            self.wfile.write(b"HTTP/1.1 " + status + b"\r\nContent-Type: " + kind + b"\r\nContent-Length: "
                             + str(len(reply)).encode() + b"\r\n\r\n" + reply)
            self.wfile.flush()


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def end_with_stdin():
    sys.stdin.read()
    server.shutdown()


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
threading.Thread(target=end_with_stdin, daemon=True).start()
ender = threading.Timer(120, server.shutdown)
ender.daemon = True
ender.start()
server.serve_forever()
