#!/usr/bin/env python3
"""The bytes of every order in which the writer could send the four runs of a Down key inside the
window (bench_terminal_bytes_bench, BM_Bytes/0): the cell text at row 2 column 9 (4 cells) and the
line number's digit at column 6 (1), both white on black; the old cursor cell at row 7 (8 cells,
bright green on blue); the new one at row 8 (8 cells, black on grey). The terminal starts with the
cursor at row 2 column 9 in the frame's cyan on blue, and the cursor must end there. Moves: CUP,
CUU, CUD or line feeds, then CHA, CUF, CUB, backspaces or CR; colour changes: SGR with only the
parameters that change.

usage: bench/down_key_orders.py
"""
import itertools
def d(n): return len(str(n))
def csi(n): return 3 if n==1 else 3+d(n)
def move(fr, to):
    (r0,c0),(r,c)=fr,to
    if fr==to: return 0
    absolute = (3 if r==1 else 3+d(r)) if c==1 else 4+d(r)+d(c)
    rc=0
    if r>r0: rc=min(csi(r-r0), r-r0)
    elif r<r0: rc=csi(r0-r)
    cc=0
    if c!=c0:
        cc=csi(c)
        if c==1: cc=min(cc,1)
        if c>c0: cc=min(cc,csi(c-c0))
        if c<c0: cc=min(cc,csi(c0-c),c0-c)
    return min(absolute, rc+cc)
# styles: fg,bg
S0=(6,4); A=(97,40); B=(92,44); C=(30,47)
def sgr(f,t):
    if f==t: return 0
    p=[]
    if f[0]!=t[0]: p.append(str(t[0]))
    if f[1]!=t[1]: p.append(str(t[1]))
    return 3+len(';'.join(p))
runs=[((2,9),4,A),((2,6),1,A),((7,2),8,B),((8,2),8,C)]
best=None
for order in itertools.permutations(runs):
    pos=(2,9); st=S0; cost=0
    for (start,n,style) in order:
        # gap rule ignored (only helps on row 2 cols 7-8, which are in another style)
        cost+=move(pos,start)+sgr(st,style)+n
        pos=(start[0],start[1]+n); st=style
    cost+=move(pos,(2,9))
    if best is None or cost<best[0]: best=(cost,order)
    print(cost, [o[0] for o in order])
print("best",best[0])
