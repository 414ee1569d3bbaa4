#!/usr/bin/python3
"""slowfs.py ROOT MOUNTPOINT DELAY_MS: ROOT mounted read-write at MOUNTPOINT through FUSE, every
metadata call (status, listing, open, create, mkdir, unlink, rmdir, rename) answered after
DELAY_MS, as a network share over a LAN or VPN answers. Runs until unmounted
(fusermount3 -u MOUNTPOINT) or killed. Needs python3-fusepy."""
import os, sys, time
from fusepy import FUSE, FuseOSError, Operations

class SlowShare(Operations):
    def __init__(self, root, delay):
        self.root, self.delay = root, delay

    def host(self, path):
        return os.path.join(self.root, path.lstrip('/'))

    def slow(self):
        time.sleep(self.delay)

    def getattr(self, path, fh=None):
        self.slow()
        try:
            st = os.lstat(self.host(path))
        except OSError as e:
            raise FuseOSError(e.errno)
        return {k: getattr(st, k) for k in ('st_atime', 'st_ctime', 'st_gid', 'st_mode', 'st_mtime',
                                            'st_nlink', 'st_size', 'st_uid')}

    def readdir(self, path, fh):
        self.slow()
        return ['.', '..'] + os.listdir(self.host(path))

    def readlink(self, path):
        return os.readlink(self.host(path))

    def open(self, path, flags):
        self.slow()
        return os.open(self.host(path), flags)

    def create(self, path, mode, fi=None):
        self.slow()
        return os.open(self.host(path), os.O_WRONLY | os.O_CREAT, mode)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        return os.pwrite(fh, data, offset)

    def release(self, path, fh):
        return os.close(fh)

    def mkdir(self, path, mode):
        self.slow()
        return os.mkdir(self.host(path), mode)

    def unlink(self, path):
        self.slow()
        return os.unlink(self.host(path))

    def rmdir(self, path):
        self.slow()
        return os.rmdir(self.host(path))

    def rename(self, old, new):
        self.slow()
        return os.rename(self.host(old), self.host(new))

    def statfs(self, path):
        st = os.statvfs(self.host(path))
        return {k: getattr(st, k) for k in ('f_bavail', 'f_bfree', 'f_blocks', 'f_bsize', 'f_favail',
                                            'f_ffree', 'f_files', 'f_flag', 'f_frsize', 'f_namemax')}

    def truncate(self, path, length, fh=None):
        os.truncate(self.host(path), length)

    def chmod(self, path, mode):
        return os.chmod(self.host(path), mode)

    def utimens(self, path, times=None):
        return os.utime(self.host(path), times)

if __name__ == '__main__':
    FUSE(SlowShare(sys.argv[1], float(sys.argv[3]) / 1000), sys.argv[2], foreground=True, nothreads=False)
