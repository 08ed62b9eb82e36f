"""Runs a program with one of its standard streams a pipe whose reader has already gone.

Usage: closed_pipe.py STREAM PROGRAM [ARGUMENT...]   (STREAM: stdout or stderr)
The other streams are the caller's. Prints the program's exit status (a negative number: the
signal that ended it) and exits 0. The program starts with SIGPIPE as the shell leaves it (the
default action), so a write into the pipe kills it unless it ignores the signal itself."""
import os
import subprocess
import sys

stream, command = sys.argv[1], sys.argv[2:]
reader, writer = os.pipe()
os.close(reader)  # nobody will ever read: the first write fails (EPIPE) or raises SIGPIPE
streams = {"stdout": None, "stderr": None}
streams[stream] = writer
ended = subprocess.run(command, stdout=streams["stdout"], stderr=streams["stderr"], restore_signals=True)
os.close(writer)
print(ended.returncode)
