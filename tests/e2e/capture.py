"""The game's sound as SDL's disk driver writes it, read from a named pipe.

The driver opens its file afresh each time the game opens its audio stream,
and the game releases the stream after a few seconds of silence: a plain file
would start over after every idle spell. A pipe instead hands over every byte
as it is written; a reader thread keeps them all, segment after segment, and
notes when each arrived, which places the sounds on the test's clock.
"""
import os
import threading
import time


class PipeCapture:
    def __init__(self, folder):
        self.path = os.path.join(folder, "audio.fifo")
        os.mkfifo(self.path)
        self.data = bytearray()
        self.clock = []           # (monotonic time, frames received so far)
        self.segments = []        # frames received when each opening of the stream began
        self.stopping = False
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        while not self.stopping:
            fd = os.open(self.path, os.O_RDONLY)      # waits for the game to open the stream
            try:
                self.segments.append(len(self.data) // 4)
                while True:
                    chunk = os.read(fd, 65536)
                    if not chunk:
                        break
                    self.data += chunk
                    self.clock.append((time.monotonic(), len(self.data) // 4))
            finally:
                os.close(fd)

    def frames(self):
        return len(self.data) // 4

    def stop(self, path):
        """Ends the reader (the game has ended) and writes what came to path."""
        self.stopping = True
        deadline = time.monotonic() + 5
        while self.thread.is_alive() and time.monotonic() < deadline:
            try:
                # Lets a reader that waits for the next opening go.
                os.close(os.open(self.path, os.O_WRONLY | os.O_NONBLOCK))
            except OSError:
                pass                  # no reader waiting at this moment
            self.thread.join(0.05)
        while len(self.segments) > 1 and self.segments[-1] == self.frames():
            self.segments.pop()       # the opening made only to stop the reader
        with open(path, "wb") as f:
            f.write(self.data)
