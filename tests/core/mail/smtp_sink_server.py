"""Local SMTP server for the transport's end-to-end test.

Usage: smtp_sink_server.py PORT_FILE OUT_DIR

Listens on 127.0.0.1 on a free port, writes the port number to PORT_FILE and
stores every delivered message in OUT_DIR as msg-N.env (the envelope: one
"MAIL FROM:" line and one "RCPT TO:" line per recipient) and msg-N.eml (the
message data as the server received it). Runs until it is terminated, its parent (the test) is gone, or two minutes
have passed.
Exits with 77 when this Python has no SMTP server module.
"""

import os
import sys
import time
import warnings

warnings.filterwarnings("ignore", category=DeprecationWarning)

try:
    import asyncore
    import smtpd
except ImportError:
    sys.exit(77)


def write_atomically(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.rename(tmp, path)


class Sink(smtpd.SMTPServer):
    count = 0

    def process_message(self, peer, mailfrom, rcpttos, data, **kwargs):
        Sink.count += 1
        base = os.path.join(out_dir, "msg-%d" % Sink.count)
        envelope = "MAIL FROM:%s\n" % mailfrom + "".join("RCPT TO:%s\n" % r for r in rcpttos)
        # The data first: the envelope file tells the test the message is complete.
        write_atomically(base + ".eml", data)
        write_atomically(base + ".env", envelope.encode())
        return None


port_file, out_dir = sys.argv[1], sys.argv[2]
server = Sink(("127.0.0.1", 0), None, decode_data=False)
write_atomically(port_file, str(server.socket.getsockname()[1]).encode())
parent = os.getppid()
stop_at = time.monotonic() + 120
while os.getppid() == parent and time.monotonic() < stop_at:
    asyncore.loop(timeout=0.5, count=1)
