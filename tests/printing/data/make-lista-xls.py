# Writes lista.xls, the small .xls workbook (BIFF8 in a compound file) that the
# spreadsheet reader test reads: python3 make-lista-xls.py lista.xls
import struct, sys

def rec(rtype, data):
    return struct.pack('<HH', rtype, len(data)) + data

def bof(dt):
    return rec(0x0809, struct.pack('<HHHHII', 0x0600, dt, 0x0DBB, 0x07CC, 0, 6))

def xstr8(s):  # compressed 8-bit string, for latin-1 text
    b = s.encode('latin-1')
    return struct.pack('<HB', len(s), 0) + b

def xstr16(s):
    b = s.encode('utf-16-le')
    return struct.pack('<HB', len(s), 1) + b

def build(cells):
    strings = []
    for (r, c, v) in cells:
        if isinstance(v, str) and v not in strings:
            strings.append(v)
    sst = struct.pack('<II', sum(1 for x in cells if isinstance(x[2], str)), len(strings))
    for s in strings:
        try:
            s.encode('latin-1'); sst += xstr8(s)
        except UnicodeEncodeError:
            sst += xstr16(s)
    font = rec(0x0031, struct.pack('<HHHHHBBBB', 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + struct.pack('<BB', 5, 0) + 'Arial'.encode('latin-1'))
    xfs = b''
    for i in range(16):
        style = 0xFFF5 if i < 15 else 0x0001
        xfs += rec(0x00E0, struct.pack('<HHHBBBBIIH', 0, 0, style, 0x20, 0, 0, 0, 0, 0, 0x20C0))
    globals_ = bof(0x0005) + rec(0x0042, struct.pack('<H', 1200)) + font * 5 + xfs
    sheetname = 'Planilha1'
    bound_placeholder = rec(0x0085, struct.pack('<IBB', 0, 0, 0) + struct.pack('<BB', len(sheetname), 0) + sheetname.encode('latin-1'))
    tail = rec(0x00FC, sst) + rec(0x000A, b'')
    sheet_offset = len(globals_) + len(bound_placeholder) + len(tail)
    bound = rec(0x0085, struct.pack('<IBB', sheet_offset, 0, 0) + struct.pack('<BB', len(sheetname), 0) + sheetname.encode('latin-1'))
    rows = max(r for r, c, v in cells) + 1
    cols = max(c for r, c, v in cells) + 1
    sheet = bof(0x0010) + rec(0x0200, struct.pack('<IIHHH', 0, rows, 0, cols, 0))
    for (r, c, v) in cells:
        if isinstance(v, str):
            sheet += rec(0x00FD, struct.pack('<HHHI', r, c, 15, strings.index(v)))
        else:
            sheet += rec(0x0203, struct.pack('<HHHd', r, c, 15, v))
    sheet += rec(0x000A, b'')
    return globals_ + bound + tail + sheet

def cfb(stream):
    # Pad the stream past the mini-stream cutoff so it lives in regular sectors.
    size = len(stream)
    if size < 4096:
        stream = stream + b'\0' * (4096 - size)
    n = (len(stream) + 511) // 512
    stream = stream + b'\0' * (n * 512 - len(stream))
    FREE, END, FATSECT, NOSTREAM = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF
    fat = [FATSECT, END] + [3 + i for i in range(n - 1)] + [END]
    fat += [FREE] * (128 - len(fat))
    hdr = b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + b'\0' * 16
    hdr += struct.pack('<HHHHH', 0x003E, 0x0003, 0xFFFE, 9, 6) + b'\0' * 6
    hdr += struct.pack('<IIIIIIIII', 0, 1, 1, 0, 4096, END, 0, END, 0)
    hdr += struct.pack('<I', 0) + struct.pack('<I', FREE) * 108
    def entry(name, typ, color, left, right, child, start, sz):
        nm = name.encode('utf-16-le') + b'\0\0' if name else b''
        e = nm + b'\0' * (64 - len(nm))
        e += struct.pack('<HBBIII', len(nm), typ, color, left, right, child)
        e += b'\0' * 16 + struct.pack('<I', 0) + b'\0' * 16
        e += struct.pack('<III', start, sz, 0)
        return e
    d = entry('Root Entry', 5, 1, NOSTREAM, NOSTREAM, 1, END, 0)
    d += entry('Workbook', 2, 1, NOSTREAM, NOSTREAM, NOSTREAM, 2, len(stream) if size >= 4096 else 4096)
    d += entry('', 0, 0, NOSTREAM, NOSTREAM, NOSTREAM, 0, 0) * 2
    return hdr + b''.join(struct.pack('<I', x) for x in fat) + d + stream

cells = [
    (0, 0, 'CÓDIGO'), (0, 1, 'DESCRIÇÃO'), (0, 2, 'PREÇO'), (0, 4, 'MODELO'),
    (1, 0, 'AB-123'), (1, 1, 'FILTRO DE ÓLEO'), (1, 2, 12.5), (1, 4, 'GOL'),
    (2, 0, '7001'), (2, 1, 'PASTILHA'), (2, 2, 89.0), (2, 4, 'UNO'),
]
open(sys.argv[1], 'wb').write(cfb(build(cells)))
